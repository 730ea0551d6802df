// A package that imports the core package.
extern "C" __declspec(dllimport) int CoreValue();

extern "C" __declspec(dllexport) int UserValue()
{
    return CoreValue() + 1;
}
