#pragma once

// A printer command as bytes, owned by the command builder and replaced by its
// next call: senders write it at once and never free it.
struct PrinterCmdData
{
    int length = 0;
    char *bytes = nullptr;
};
