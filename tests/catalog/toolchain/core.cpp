// A package that others import.
extern "C" __declspec(dllexport) int CoreValue()
{
    return 42;
}
