#pragma once

#include "core/content/Failure.h"

#include <QString>

// Where a school's results server is, as the teacher wrote it in an INI file
// (the program looks for $XDG_CONFIG_HOME/zno-trainer/server.ini):
//
//   [server]
//   host=results.school.lan   ; a name, an address, or the folder of a Unix socket
//   port=5432                 ; optional, 5432 when left out
//   database=zno              ; the database the teacher made for the results
//   user=zno_lab              ; the server's user the program signs in as
//   sslmode=require           ; optional: libpq's sslmode (disable, prefer, require, verify-full …)
//   connect_timeout=3         ; optional: seconds to wait for an unreachable server
//
// The password is never in this file: the PostgreSQL client reads it from
// the user's ~/.pgpass (or the file PGPASSFILE names), which only its owner
// may read. A password written here is refused, so that it is moved.
struct ServerSettings {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString sslMode;
    int connectTimeout = 3;
    QString passwordFile; // where the client looks for the password

    static Result<ServerSettings> read(const QString &iniPath);

    // The client's own password file: PGPASSFILE, else ~/.pgpass.
    static QString defaultPasswordFile();
};
