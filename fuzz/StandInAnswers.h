#pragma once

#include <QByteArray>
#include <map>
#include <string>

namespace kelmaro {
class DevServer;
}

namespace kelmaro::fuzz {

// The real answers of a running stand-in to the calls the parsers read, by path (without the
// leading "/"): the seeds of the mutations and of the fuzz corpus. Empty when one cannot be had.
std::map<std::string, QByteArray> standInAnswers(DevServer& server);

}  // namespace kelmaro::fuzz
