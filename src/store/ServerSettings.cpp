#include "store/ServerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString ServerSettings::defaultPasswordFile()
{
    QString named = qEnvironmentVariable("PGPASSFILE");
    if (!named.isEmpty())
        return named;
    return QDir::homePath() + QStringLiteral("/.pgpass");
}

Result<ServerSettings> ServerSettings::read(const QString &iniPath)
{
    const QString shown = QDir::toNativeSeparators(iniPath);
    if (!QFileInfo(iniPath).isFile())
        return Failure{shown, QStringLiteral("немає файлу налаштувань сервера результатів")};
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return Failure{shown, QStringLiteral("файл налаштувань сервера не вдалося прочитати")};
    ini.beginGroup(QStringLiteral("server"));
    if (ini.contains(QStringLiteral("password")))
        return Failure{shown, QStringLiteral("пароль не записують у файл налаштувань: видаліть рядок password "
                                             "і запишіть пароль у ~/.pgpass (з правами 600)")};

    ServerSettings settings;
    settings.host = ini.value(QStringLiteral("host")).toString().trimmed();
    settings.database = ini.value(QStringLiteral("database")).toString().trimmed();
    settings.user = ini.value(QStringLiteral("user")).toString().trimmed();
    settings.sslMode = ini.value(QStringLiteral("sslmode")).toString().trimmed();
    for (const auto &[key, value] :
         {std::pair{QStringLiteral("host"), settings.host}, std::pair{QStringLiteral("database"), settings.database},
          std::pair{QStringLiteral("user"), settings.user}}) {
        if (value.isEmpty())
            return Failure{shown, QStringLiteral("у розділі [server] не вказано %1").arg(key)};
    }
    struct Number {
        QString key;
        int *into;
        int lowest;
        int highest;
    };
    for (const Number &number : {Number{QStringLiteral("port"), &settings.port, 1, 65535},
                                 Number{QStringLiteral("connect_timeout"), &settings.connectTimeout, 1, 600}}) {
        if (!ini.contains(number.key))
            continue;
        bool ok = false;
        const int value = ini.value(number.key).toString().trimmed().toInt(&ok);
        if (!ok || value < number.lowest || value > number.highest)
            return Failure{shown, QStringLiteral("%1 має бути цілим числом від %2 до %3")
                                      .arg(number.key)
                                      .arg(number.lowest)
                                      .arg(number.highest)};
        *number.into = value;
    }
    settings.passwordFile = defaultPasswordFile();
    return settings;
}
