#pragma once

#include <QString>

// Whether a file can be made in `folder`. Permission bits do not tell (root,
// read-only mounts, network shares): only a file made there does.
bool takesFiles(const QString &folder);
