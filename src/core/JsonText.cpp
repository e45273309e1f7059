#include "JsonText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tf {

std::string formatJsonNumber(double value)
{
    if (!std::isfinite(value))
        return "null";
    if (value == 0)
        return "0";

    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]xx
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);

    std::string out;
    if (sci[0] == '-') {
        out = "-";
        sci.erase(0, 1);
    }
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    const int k = int(digits.size());
    const int n = exponent + 1; // value = 0.digits * 10^n

    if (k <= n && n <= 21) {
        out += digits + std::string(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(size_t(-n), '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (n - 1 >= 0) ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

namespace {

void writeString(std::string &out, const std::string &s)
{
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

void writeValue(std::string &out, const Json &v, int indent, int depth)
{
    const auto newline = [&](int level) {
        if (indent > 0) {
            out += '\n';
            out.append(size_t(indent * level), ' ');
        }
    };
    switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        out += "null";
        break;
    case Json::value_t::boolean:
        out += v.get<bool>() ? "true" : "false";
        break;
    case Json::value_t::number_integer:
        out += std::to_string(v.get<std::int64_t>());
        break;
    case Json::value_t::number_unsigned:
        out += std::to_string(v.get<std::uint64_t>());
        break;
    case Json::value_t::number_float:
        out += formatJsonNumber(v.get<double>());
        break;
    case Json::value_t::string:
        writeString(out, v.get_ref<const std::string &>());
        break;
    case Json::value_t::binary:
        out += "null";
        break;
    case Json::value_t::array: {
        if (v.empty()) {
            out += "[]";
            break;
        }
        out += '[';
        bool first = true;
        for (const auto &element : v) {
            if (!first)
                out += ',';
            first = false;
            newline(depth + 1);
            writeValue(out, element, indent, depth + 1);
        }
        newline(depth);
        out += ']';
        break;
    }
    case Json::value_t::object: {
        if (v.empty()) {
            out += "{}";
            break;
        }
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            newline(depth + 1);
            writeString(out, it.key());
            out += indent > 0 ? ": " : ":";
            writeValue(out, it.value(), indent, depth + 1);
        }
        newline(depth);
        out += '}';
        break;
    }
    }
}

} // namespace

namespace {

bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// Whether a number token (as JSON writes numbers) exceeds the largest double.
// Tokens that are not well-formed numbers are left to the parser to reject.
bool overflowsDouble(std::string_view token)
{
    if (token.find_first_of("0123456789") == std::string_view::npos)
        return false;
    std::string_view body = token.front() == '-' ? token.substr(1) : token;
    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc::result_out_of_range || end != body.data() + body.size())
        return false;
    // Out of range is either too large or too small (1e-400, which reads as
    // 0 and is fine): the position of the first significant digit decides.
    const auto ePos = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view e = body.substr(ePos + 1);
        if (!e.empty() && e.front() == '+')
            e.remove_prefix(1);
        long long parsed = 0;
        const auto r = std::from_chars(e.data(), e.data() + e.size(), parsed);
        exponent = r.ec == std::errc::result_out_of_range ? (e.front() == '-' ? LLONG_MIN / 2 : LLONG_MAX / 2)
                                                         : parsed;
    }
    const auto dot = mantissa.find('.');
    const std::string_view integer = mantissa.substr(0, dot);
    const auto firstDigit = integer.find_first_not_of('0');
    // A value of at least 1 times 10^exponent underflows only below 1e-323;
    // one below 1 times 10^exponent overflows only when exponent is positive.
    if (firstDigit != std::string_view::npos)
        return exponent > -324;
    return exponent > 0;
}

} // namespace

std::string overflowingNumbersAsNull(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            size_t j = i + 1;
            while (j < n && text[j] != '"')
                j += text[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, n);
            out.append(text, i, j - i);
            i = j;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t j = i + 1;
            while (j < n && isNumberChar(text[j]))
                ++j;
            const std::string_view token(text.data() + i, j - i);
            if (overflowsDouble(token))
                out += "null";
            else
                out.append(token);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string writeJson(const Json &value, int indent)
{
    std::string out;
    writeValue(out, value, indent, 0);
    return out;
}

namespace {

// The deepest nesting of arrays and objects in the text, strings skipped; one
// pass, so that the limit below costs nothing on large files. (A callback of
// the parser would see every value and slows parsing down many times over.)
int nestingDepth(const std::string &text)
{
    int depth = 0;
    int deepest = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] == '\\')
                    ++i;
            }
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

Json parseJson(const std::string &text, QString *error)
{
    // Copying, comparing and writing a value recurse once per level, so a
    // file nested a hundred thousand levels deep would overflow the stack.
    // Nothing this program reads nests more than a few levels.
    constexpr int kMaxDepth = 256;
    if (nestingDepth(text) > kMaxDepth) {
        if (error)
            *error = QStringLiteral("values nested more than %1 levels deep").arg(kMaxDepth);
        return Json(Json::value_t::discarded);
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception &e) {
        if (error) {
            std::string message = e.what();
            // "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
            if (!message.empty() && message.front() == '[') {
                const auto close = message.find("] ");
                if (close != std::string::npos)
                    message.erase(0, close + 2);
            }
            *error = QString::fromStdString(message);
        }
        return Json(Json::value_t::discarded);
    }
}

} // namespace tf
