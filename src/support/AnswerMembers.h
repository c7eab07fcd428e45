#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace kelmaro {

// The one reader of the members of server answers (table definitions, catalog lists and pages,
// download answers). Every controller reads them through these rules, so that a member means the
// same thing wherever it arrives:
// - a text is a JSON string that is not empty;
// - a whole number is a JSON integer or a text of decimal digits (the server sends most numbers
//   as texts); a decimal text is the text form only;
// - a list or an object is a member of that JSON type.
// A member that breaks its rule throws ServerAnswerError naming the member and what it found.
namespace AnswerMembers {

using Json = nlohmann::ordered_json;

// The value itself must be an object; `what` names it in the error ("a table definition").
const Json& object(const Json& value, const QString& what);
// The member must be an object (the object itself must be one too).
const Json& objectMember(const Json& object, const char* member);
// The member must be a list.
const Json& list(const Json& object, const char* member);
// The member must be a non-empty text.
QString text(const Json& object, const char* member);
// The member must be a whole number: a JSON integer or a decimal text.
qint64 wholeNumber(const Json& object, const char* member);
// The member must be a text that spells a whole number in decimal digits.
qint64 decimalText(const Json& object, const char* member);
// A whole number where the answer may leave it out: the fallback when the member is absent or
// is no whole number by the rule above.
qint64 wholeNumberOr(const Json& object, const char* member, qint64 fallback);

}  // namespace AnswerMembers

}  // namespace kelmaro
