#pragma once
// The run time's exception classes and the string helpers the programs use.
#include <exception>
#include <string>

using String = std::string;  // UTF-8 text throughout

class Exception : public std::exception {
public:
    explicit Exception(String message) : message_(std::move(message)) {}
    const String& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    String message_;
};

// The silent exception: it unwinds a handler and shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A file that cannot be opened or read.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A file that cannot be created or written.
class EFCreateError : public Exception {
    using Exception::Exception;
};

// An operation the object's present state does not allow.
class EInvalidOperation : public Exception {
    using Exception::Exception;
};

// Picture data that is not a valid image of its kind.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// A text that does not read as the value asked for.
class EConvertError : public Exception {
    using Exception::Exception;
};

// Throws EAbort.
[[noreturn]] void Abort();

String IntToStr(long long value);
// The 32-bit integer a text writes in decimal: an optional sign and digits,
// nothing else; EConvertError for any other text or a number beyond 32 bits.
int StrToInt(const String& text);
// printf-style formatting into a String.
String Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
