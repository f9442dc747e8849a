// One task file from arbitrary bytes, behind a fixed one-task list.
#include "FuzzFolder.h"
#include "core/exam/TestRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFolder folder;
    static const uint8_t list[] = "10\r\n1\r\n9\\1.txt\r\n";
    folder.put(QStringLiteral("otbor/vopr9.txt"), list, sizeof list - 1);
    folder.put(QStringLiteral("sourcer/9/1.txt"), data, size);
    TestRun run;
    (void)folder.files().loadTaskList(9, run);
    return 0;
}
