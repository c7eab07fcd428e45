/*
 * Reads members out of parsed JSON and checks their type on the way. The throwing readers fetch
 * the member through present(), test it, and report a mismatch through refuse(); wholeNumberOr()
 * looks for itself and falls back instead. The readers of whole numbers share wholeNumberIn(), so
 * they agree on what counts as one. The references handed out point into the caller's tree and
 * last no longer than it does.
 */
#include "support/AnswerMembers.h"

#include "support/NumberText.h"
#include "support/ServerAnswerError.h"

#include <limits>
#include <optional>

namespace kelmaro::AnswerMembers {

namespace {

// Being noreturn matters: the callers go on to use the iterator or the optional with no else
// branch, relying on this call not coming back.
[[noreturn]] void refuse(const QString& why) {
    throw ServerAnswerError(why.toStdString());
}

QString kindOf(const Json& value) {
    return QString::fromLatin1(value.type_name());
}

QString named(const char* member) {
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(member));
}

// The member, which must be there.
const Json& present(const Json& value, const char* member) {
    if (!value.is_object())
        refuse(QStringLiteral("%1 was looked for in %2, not an object").arg(named(member), kindOf(value)));
    const auto found = value.find(member);
    if (found == value.end()) refuse(QStringLiteral("the answer has no %1").arg(named(member)));
    return *found;
}

// Gives nothing for a fraction, even 1.0, and for true, null, lists and objects.
std::optional<qint64> wholeNumberIn(const Json& value) {
    if (value.is_number_integer()) {
        // The library keeps unsigned integers as a kind of their own, and one above the qint64
        // range would wrap to a negative number in get(). So 9223372036854775807 is taken and
        // 9223372036854775808 is not.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.get<qint64>();
    }
    if (value.is_string()) return NumberText::parseInteger(QString::fromStdString(value.get<std::string>()));
    return std::nullopt;
}

// A text is quoted, cut to 80 characters to keep the error short; of other values just the type is
// named.
QString shown(const Json& value) {
    if (value.is_string()) return QStringLiteral("'%1'").arg(QString::fromStdString(value.get<std::string>()).left(80));
    return kindOf(value);
}

}  // namespace

const Json& object(const Json& value, const QString& what) {
    if (!value.is_object()) refuse(QStringLiteral("%1 is %2, not an object").arg(what, kindOf(value)));
    return value;
}

const Json& objectMember(const Json& value, const char* member) {
    const Json& found = present(value, member);
    if (!found.is_object()) refuse(QStringLiteral("%1 is %2, not an object").arg(named(member), kindOf(found)));
    return found;
}

const Json& list(const Json& value, const char* member) {
    const Json& found = present(value, member);
    if (!found.is_array()) refuse(QStringLiteral("%1 is %2, not a list").arg(named(member), kindOf(found)));
    return found;
}

QString text(const Json& value, const char* member) {
    const Json& found = present(value, member);
    if (!found.is_string()) refuse(QStringLiteral("%1 is %2, not a text").arg(named(member), kindOf(found)));
    QString read = QString::fromStdString(found.get<std::string>());
    if (read.isEmpty()) refuse(QStringLiteral("%1 is an empty text").arg(named(member)));
    return read;
}

qint64 wholeNumber(const Json& value, const char* member) {
    const Json& found = present(value, member);
    const std::optional<qint64> number = wholeNumberIn(found);
    if (!number) refuse(QStringLiteral("%1 is %2, not a whole number").arg(named(member), shown(found)));
    return *number;
}

qint64 decimalText(const Json& value, const char* member) {
    const Json& found = present(value, member);
    // Tested first because wholeNumberIn() would also take a JSON integer: "12" passes here, while
    // a bare 12 is refused.
    if (!found.is_string()) refuse(QStringLiteral("%1 is %2, not a decimal text").arg(named(member), kindOf(found)));
    const std::optional<qint64> number = wholeNumberIn(found);
    if (!number) refuse(QStringLiteral("%1 is %2, not a decimal text").arg(named(member), shown(found)));
    return *number;
}

// Does not throw for a wrong shape: a value that is no object, an absent member and a text that is
// no number all give the fallback.
qint64 wholeNumberOr(const Json& value, const char* member, qint64 fallback) {
    if (!value.is_object()) return fallback;
    const auto found = value.find(member);
    if (found == value.end()) return fallback;
    return wholeNumberIn(*found).value_or(fallback);
}

}  // namespace kelmaro::AnswerMembers
