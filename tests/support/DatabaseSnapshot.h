#pragma once

#include <QStringList>

namespace kelmaro::test {

// Every schema entry and every row of every table of the application's database, one line each,
// to tell whether anything changed.
QStringList databaseSnapshot();

}  // namespace kelmaro::test
