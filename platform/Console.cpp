/*
 * Hands out the session's own stream where one is set, else the standard one.
 */
#include "platform/Console.h"

#include <iostream>

namespace Ledgerwick {

std::ostream& TConsoleSession::Out() const
{
    return FOut ? *FOut : std::cout;
}

std::ostream& TConsoleSession::Err() const
{
    return FErr ? *FErr : std::cerr;
}

}  // namespace Ledgerwick
