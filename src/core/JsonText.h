#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <string>

namespace tf {

using Json = nlohmann::ordered_json;

// Shortest decimal form that reads back to the same double, written the way
// ECMAScript prints numbers (1, 0.5, 1e-7, 1.5e+21). Non-finite values give "null".
std::string formatJsonNumber(double value);

// Serialises a JSON value. indent 0 gives the compact form; otherwise each
// element and key on its own line, `": "` after keys, no trailing newline.
// Strings are written as UTF-8 with only the escapes JSON requires.
std::string writeJson(const Json &value, int indent = 0);

// Parses text as JSON; on failure returns a discarded value and sets error to a
// readable message (without the library's exception prefix).
Json parseJson(const std::string &text, QString *error);

// The text with every number too large for a double (1e400, or an integer of
// four hundred digits) written as null instead, so that it reads as a value
// that is not a number rather than failing the whole document. Text inside
// strings is left alone. The parser below rejects such numbers outright.
std::string overflowingNumbersAsNull(const std::string &text);

inline std::string toStd(const QString &s) { return s.toStdString(); }
inline QString fromStd(const std::string &s) { return QString::fromStdString(s); }

} // namespace tf
