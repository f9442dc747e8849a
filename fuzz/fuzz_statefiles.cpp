// The three state files read back from arbitrary bytes, and a map written and
// read again.
#include "FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFolder folder;
    const ContentFiles files = folder.files();
    for (const QString &name :
         {QStringLiteral("otbor/vybor.txt"), QStringLiteral("otbor/flag.txt"), QStringLiteral("otbor/flagp.txt")})
        folder.put(name, data, size);
    (void)files.readSolvedMap();
    (void)files.readRunMode();
    (void)files.readFirstFinishFlag();
    const Result<SolvedMap> map = files.readSolvedMap();
    if (map && files.writeSolvedMap(map.value())) {
        const Result<SolvedMap> again = files.readSolvedMap();
        if (!again || again.value() != map.value())
            __builtin_trap(); // a map the program wrote must read back the same
    }
    return 0;
}
