#pragma once
// A configured folder beside the places a stored or chosen path must never lead to, for
// the tests of every picker and reader of a stored file:
//
//   <root>/folder/           the configured folder, holding good<ext> and sub/deep<ext>
//   <root>/folder/out<ext>   a link to <root>/outside/secret<ext>
//   <root>/folder/gone<ext>  a dangling link to <root>/outside/missing<ext>
//   <root>/folder2/          a sibling folder whose name begins with the folder's
//   <root>/outside/          secret<ext>
//
// hostile() lists each way out, as a picker's dialog would return it (absolute) and as a
// row could hold it (relative or absolute); untouched() says whether anything appeared,
// changed or disappeared outside the folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

struct HostilePaths {
    struct Case {
        const char* what;
        QString chosen;   // what a file dialog would return
        QString stored;   // what a row could hold
    };

    // Every file holds `content` (a picture's bytes for a picker of pictures).
    explicit HostilePaths(const QString& extension = QStringLiteral(".dot"), const QByteArray& content = "contenido")
        : ext(extension), bytes(content) {
        QDir r(dir.path());
        r.mkpath(QStringLiteral("folder/sub"));
        r.mkpath(QStringLiteral("folder2"));
        r.mkpath(QStringLiteral("outside"));
        write(outside() + QStringLiteral("/secret") + ext);
        write(sibling() + QStringLiteral("/other") + ext);
        write(folder() + QStringLiteral("/good") + ext);
        write(folder() + QStringLiteral("/sub/deep") + ext);
        QFile::link(outside() + QStringLiteral("/secret") + ext, folder() + QStringLiteral("/out") + ext);
        QFile::link(outside() + QStringLiteral("/missing") + ext, folder() + QStringLiteral("/gone") + ext);
        before = listing();
    }

    QString root() const { return dir.path(); }
    QString folder() const { return root() + QStringLiteral("/folder"); }
    QString sibling() const { return root() + QStringLiteral("/folder2"); }
    QString outside() const { return root() + QStringLiteral("/outside"); }
    QString good() const { return folder() + QStringLiteral("/good") + ext; }

    std::vector<Case> hostile() const {
        const QString secret = outside() + QStringLiteral("/secret") + ext;
        return {
            {"..", folder() + QStringLiteral("/../outside/secret") + ext, QStringLiteral("../outside/secret") + ext},
            {".. back inside", folder() + QStringLiteral("/sub/../good") + ext, QStringLiteral("sub/../good") + ext},
            {".. with backslashes", folder() + QStringLiteral("\\..\\outside\\secret") + ext,
             QStringLiteral("..\\outside\\secret") + ext},
            {"absolute", secret, secret},
            {"a link out", folder() + QStringLiteral("/out") + ext, QStringLiteral("out") + ext},
            {"a dangling link", folder() + QStringLiteral("/gone") + ext, QStringLiteral("gone") + ext},
            {"a sibling folder with the same prefix", sibling() + QStringLiteral("/other") + ext,
             QStringLiteral("../folder2/other") + ext},
            {"the folder itself", folder(), QStringLiteral(".")},
        };
    }

    // Nothing outside the folder appeared, changed or went away.
    bool untouched() const { return listing() == before; }
    QStringList listing() const {
        QStringList all;
        for (const QString& place : {outside(), sibling(), root()}) {
            const QDir d(place);
            for (const QFileInfo& f : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden))
                all << f.absoluteFilePath() + u' ' + QString::number(f.size());
        }
        return all;
    }

    // A short root, so that the paths fit the narrow columns that store them.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/hp-XXXXXX")};
    QString ext;
    QByteArray bytes;
    QStringList before;

private:
    void write(const QString& path) const {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
};
