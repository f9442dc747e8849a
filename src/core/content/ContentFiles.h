#pragma once

#include "core/content/ContentRoot.h"
#include "core/content/Failure.h"
#include "core/state/SolvedMap.h"

#include <QString>

#include <optional>

struct TestRun;

// The names of the state files and the task lists, as the content writes them.
namespace ContentNames {
inline const QString SolvedMapFile = QStringLiteral("otbor\\vybor.txt");
inline const QString RunModeFile = QStringLiteral("otbor\\flag.txt");
inline const QString FirstFinishFile = QStringLiteral("otbor\\flagp.txt");
inline const QString ContentFolder = QStringLiteral("sourcer\\");

// The list whose two header lines a launch reads.
QString launchListFile(int sectionNumber);
// The list the test window loads (section 5 keeps it in a file of its own).
QString loadListFile(int sectionNumber);
} // namespace ContentNames

struct ListHeader {
    QString TimeLimitText;
    QString TaskCount;
};

// Every read and write of the content and state files. Each call opens, uses
// and closes one file; a failure names the file and what is wrong with it.
// The state files (otbor\vybor.txt, flag.txt, flagp.txt) live under their
// own root: the content's when it can be written, else the user's data folder.
class ContentFiles {
public:
    explicit ContentFiles(ContentRoot root, std::optional<ContentRoot> stateRoot = std::nullopt)
        : m_root(std::move(root)), m_stateRoot(stateRoot ? std::move(*stateRoot) : m_root)
    {
    }

    const ContentRoot &root() const { return m_root; }
    const ContentRoot &stateRoot() const { return m_stateRoot; }

    Result<ListHeader> readListHeader(const QString &listFile) const;

    // Fills TimeLimitText, TaskCount and the eight fields of tasks
    // 1 … TaskCount; the other fields and slots keep what they held. On a
    // failure the run holds what was loaded before it.
    Status loadTaskList(int sectionNumber, TestRun &run) const;

    // Refuses a list that names a task file outside the content folder, so
    // that such a list can be turned down before a run starts.
    Status checkTaskListPaths(int sectionNumber) const;

    Status writeSolvedMap(const SolvedMap &map) const;
    Result<SolvedMap> readSolvedMap() const;
    Status writeRunMode(int runMode) const;
    Result<int> readRunMode() const;
    Result<int> readFirstFinishFlag() const;
    Status writeFirstFinish(int flag, int corrections) const;

    // A rewrite cut short (the program killed between writing and renaming)
    // leaves its temporary file beside the state file; the next start
    // removes those of the three state files.
    void removeInterruptedRewrites() const;

private:
    Status loadTask(const QString &taskFile, TestRun &run, int task, ContentRoot::FoundFolders &folders) const;

    ContentRoot m_root;
    ContentRoot m_stateRoot;
};
