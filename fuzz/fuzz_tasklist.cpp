// A whole task list as the test window loads it, from arbitrary bytes.
#include "FuzzFolder.h"
#include "core/exam/TestRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFolder folder;
    static const uint8_t task[] = "t\r\n4\r\n9\\a.jpg\r\nA\r\n9\\a.jpg\r\nT\r\nR\r\nH\r\n";
    folder.put(QStringLiteral("sourcer/9/1.txt"), task, sizeof task - 1);
    folder.put(QStringLiteral("otbor/vopr9.txt"), data, size);
    TestRun run;
    const Status loaded = folder.files().loadTaskList(9, run);
    // A list that loads holds a count the run can use.
    if (loaded.ok() && !run.taskCount().ok())
        __builtin_trap();
    (void)run.correctionsUsed();
    return 0;
}
