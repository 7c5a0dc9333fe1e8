#pragma once
// What the end-to-end tests on a real X server share: the built program they start, xdotool's
// answers, and that program's window found by its title once it is mapped, polled until a
// deadline.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <optional>

// The built program nom at the build root, two levels above the test's executable, or beside
// it; empty when it is in neither place.
inline QString chemin_programme_construit(const QString& nom) {
    const QString ici = QCoreApplication::applicationDirPath();
    for (const QString& candidat : {ici + QStringLiteral("/../../") + nom, ici + u'/' + nom}) {
        if (QFile::exists(candidat)) {
            return QDir::cleanPath(candidat);
        }
    }
    return {};
}

// What xdotool prints for these arguments, trimmed; empty when it fails to answer within 5 s.
inline QString sortie_xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(5000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return {};
    }
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// A window's place and size on the screen, as xdotool gives them.
struct GeometrieFenetre {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
};

// The window of the process pid whose title matches titre (a regular expression), once it is
// mapped with a size; nothing when none is within ms.
inline std::optional<GeometrieFenetre> cherche_fenetre(qint64 pid, const QString& titre, int ms) {
    const QDeadlineTimer limite(ms);
    while (!limite.hasExpired()) {
        const QString id = sortie_xdotool({QStringLiteral("search"),
                                           QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                           QString::number(pid), QStringLiteral("--name"), titre})
                               .section(u'\n', 0, 0);
        if (!id.isEmpty()) {
            GeometrieFenetre g;
            const QStringList lignes =
                sortie_xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                    .split(u'\n');
            for (const QString& l : lignes) {
                const QString cle = l.section(u'=', 0, 0);
                const int valeur = l.section(u'=', 1).toInt();
                if (cle == u"X") {
                    g.x = valeur;
                } else if (cle == u"Y") {
                    g.y = valeur;
                } else if (cle == u"WIDTH") {
                    g.largeur = valeur;
                } else if (cle == u"HEIGHT") {
                    g.hauteur = valeur;
                }
            }
            if (g.largeur > 0) {
                return g;
            }
        }
        QThread::msleep(100);
    }
    return std::nullopt;
}
