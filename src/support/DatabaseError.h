#pragma once

#include <QString>
#include <stdexcept>

namespace kelmaro {

// A database failure that reaches the caller. It carries the SQLite result code so that callers
// which answer a plain value when the database cannot be opened can tell that case apart.
class DatabaseError : public std::runtime_error {
public:
    enum class Kind { Open, Statement, NoRow, Type };

    DatabaseError(Kind kind, const QString& message, int sqliteCode = 0);

    Kind kind() const { return kind_; }
    int sqliteCode() const { return sqliteCode_; }
    bool isOpenFailure() const { return kind_ == Kind::Open; }

private:
    Kind kind_;
    int sqliteCode_;
};

}  // namespace kelmaro
