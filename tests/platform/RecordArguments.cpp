// Stands in for the program that an elevated start runs: writes its arguments, one a line, and then its working
// folder into the file that LEDGERWICK_RESTART_RECORD names, under a name of its own first and then renamed, so
// that the record appears whole.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const char* record = std::getenv("LEDGERWICK_RESTART_RECORD");
    if (record == nullptr)
        return 2;
    const std::string part = std::string(record) + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << "\n";
        out << std::filesystem::current_path().string() << "\n";
    }
    std::filesystem::rename(part, record);
    return 0;
}
