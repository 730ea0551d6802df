#include "platform/ElevatedStart.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

// One argument as the C run-time's parsing of a command line gives it back: quoted when it is empty or holds a
// blank, tab or quotation mark, with the backslashes before a quotation mark doubled.
void AppendArgument(std::wstring& aLine, const std::wstring& aArgument)
{
    if (!aLine.empty())
        aLine += L' ';
    if (!aArgument.empty() && aArgument.find_first_of(L" \t\"") == std::wstring::npos) {
        aLine += aArgument;
        return;
    }
    aLine += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : aArgument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            backslashes = backslashes * 2 + 1;
        aLine.append(backslashes, L'\\');
        backslashes = 0;
        aLine += c;
    }
    aLine.append(backslashes * 2, L'\\');
    aLine += L'"';
}

}  // namespace

struct TElevatedStartAttempt::TState {
    TElevatedStart Outcome = TElevatedStart::esFailed;
};

TElevatedStartAttempt::TElevatedStartAttempt(const std::string& aExecutable,
                                             const std::vector<std::string>& aParameters,
                                             const std::string& aWorkingDir, std::chrono::milliseconds)
    : FState(std::make_unique<TState>())
{
    std::wstring parameters;
    for (const std::string& parameter : aParameters)
        AppendArgument(parameters, Utf8ToWide(parameter));
    const std::wstring executable = Utf8ToWide(aExecutable);
    const std::wstring folder = Utf8ToWide(aWorkingDir);
    // The shell answers once the consent prompt is closed; the new process needs no handshake.
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"runas", executable.c_str(), parameters.c_str(),
                                             folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
    FState->Outcome = reinterpret_cast<INT_PTR>(result) > 32 ? TElevatedStart::esStarted : TElevatedStart::esFailed;
}

TElevatedStartAttempt::~TElevatedStartAttempt() = default;

std::optional<TElevatedStart> TElevatedStartAttempt::Poll()
{
    return FState->Outcome;
}

std::optional<TElevatedStart> TElevatedStartAttempt::Wait(std::chrono::milliseconds)
{
    return FState->Outcome;
}

TElevatedStart StartElevated(const std::string& aExecutable, const std::vector<std::string>& aParameters,
                             const std::string& aWorkingDir, std::chrono::milliseconds aTimeout)
{
    return *TElevatedStartAttempt(aExecutable, aParameters, aWorkingDir, aTimeout).Poll();
}

void ConfirmElevatedStart() {}

bool FileBelongsToElevatingUser(const std::string&)
{
    return false;
}

}  // namespace Ledgerwick
