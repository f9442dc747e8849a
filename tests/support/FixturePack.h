#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

// A fresh copy of the small test pack in a folder of its own, so that a test
// may change files without touching the committed pack or another test.
class FixturePack {
public:
    FixturePack() { copyTree(QStringLiteral(ZNO_FIXTURE_DIR), m_dir.path()); }

    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.path() + u'/' + relative; }

    QByteArray bytes(const QString &relative) const
    {
        QFile f(file(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void write(const QString &relative, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(file(relative)).path());
        QFile f(file(relative));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(content);
    }

    void remove(const QString &relative) const { QFile::remove(file(relative)); }

    static void copyTree(const QString &from, const QString &to)
    {
        QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = to + source.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(source, target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }

private:
    QTemporaryDir m_dir;
};

// Windows-1251 bytes of a text written in the source as UTF-8.
QByteArray cp1251(const QString &text);
