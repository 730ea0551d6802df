#pragma once

#include <stdexcept>
#include <string>

namespace Ledgerwick {

/// Base of every error the program raises itself; the message is complete and meant for the user.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& aMessage) : std::runtime_error(aMessage), FMessage(aMessage) {}
    /// The whole message; what() ends at a zero character that a text from a file may hold.
    const std::string& Message() const { return FMessage; }
    /// Stable name of the error's kind, shown where a failure is reported by type.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string FMessage;
};

/// The whole message of any error: Message() of the program's own, what() of the others.
inline std::string ErrorMessage(const std::exception& aError)
{
    if (const auto* own = dynamic_cast<const Exception*>(&aError))
        return own->Message();
    return aError.what();
}

#define LEDGERWICK_EXCEPTION(Name, Base)                                                                               \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        explicit Name(const std::string& aMessage) : Base(aMessage) {}                                                 \
        const char* ClassName() const noexcept override { return #Name; }                                              \
    }

/// A text that cannot be used as an argument, such as a path holding characters Windows forbids.
LEDGERWICK_EXCEPTION(EArgumentError, Exception);
/// A folder that should exist does not.
LEDGERWICK_EXCEPTION(EDirectoryNotFound, Exception);
/// Reading or writing a file failed in the file layer.
LEDGERWICK_EXCEPTION(EInOutError, Exception);
/// A file could not be created or opened for writing.
LEDGERWICK_EXCEPTION(EFCreateError, Exception);
/// Writing bytes to a file that was already created failed.
LEDGERWICK_EXCEPTION(EWriteError, Exception);
/// No catalog file exists at any of the places where one is looked for.
LEDGERWICK_EXCEPTION(ECatalogNotFound, Exception);
/// One of the program's own resources is not there.
LEDGERWICK_EXCEPTION(EResourceNotFound, Exception);
/// A JSON value is not of the kind that was required, such as an array where an object must stand.
LEDGERWICK_EXCEPTION(EJsonTypeError, Exception);

#undef LEDGERWICK_EXCEPTION

}  // namespace Ledgerwick
