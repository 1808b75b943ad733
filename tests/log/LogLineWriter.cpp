// Appends COUNT log lines tagged TAG to the log in FOLDER:
//   log_line_writer FOLDER TAG COUNT
#include "Log.h"

#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    logConfig().setDirectory(argv[1]);
    const std::string tag = argv[2];
    const int count = std::atoi(argv[3]);
    // Long lines make a torn or interleaved write easy to see.
    const std::string padding(2000, tag[0]);
    for (int i = 0; i < count; ++i)
        writeLog(1, 0, "LogLineWriter::main", __LINE__, "%s %d %s", tag.c_str(), i, padding.c_str());
    return 0;
}
