// One workstation of the shared-file test (SqliteShareTest): share_probe <database>
// [--pdf] opens the SQLite file as the program does and, with --pdf, first saves a report
// as a PDF file through the program's own save dialog, browsing the database's folder on
// the way. Then it answers lines on its standard input, one line of output each:
//   save NAME   inserts NAME into zzcompartida ("ok", or "fail" and the error)
//   list        the names stored, sorted, joined by commas
//   quit        closes the database and ends
#include "FileDialogBrowse.h"

#include "clases/QtDialogs.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "reports/ListingLayout.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class ToPdf : public ReportDestination {
public:
    std::optional<Choice> choose(const QString&, QWidget*) override { return Choice{Kind::Pdf}; }
    bool preview(const Job&, QWidget*, QString*) override { return false; }
    bool print(const Job&, const QString&, int, QString*) override { return false; }
};

void answer(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: share_probe <database> [--pdf]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QString error;
    auto c = Connection::open(path, &error);
    if (!c) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Cursor rows;
    if (!c->exec(QStringLiteral("SELECT cquien FROM zzcompartida ORDER BY cquien"), {}, &rows)) {
        std::fprintf(stderr, "%s\n", qPrintable(c->lastError()));
        return 1;
    }
    if (argc > 2 && QString::fromLatin1(argv[2]) == QStringLiteral("--pdf")) {
        QtDialogs dialogs;
        Dialogs::install(&dialogs);
        ToPdf destination;
        ReportDestination::install(&destination);
        const QString folder = QFileInfo(path).absolutePath();
        const QString pdf = folder + QStringLiteral("/zzcompartida.pdf");
        bool listed = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                listed = filedialog::browseAndAnswer(d, folder, pdf);
        });
        auto report = Prints_Reportes::create(listing::layoutFor(QStringLiteral("zzcompartida"),
                                                                 QStringLiteral("Compartida"), rows),
                                              QStringLiteral("zzfpcompar"), rows);
        if (!report || !report->show() || !listed || !QFileInfo::exists(pdf)) {
            std::fprintf(stderr, "the PDF was not saved through a listed folder\n");
            return 1;
        }
        ReportDestination::install(nullptr);
        Dialogs::install(nullptr);
    }
    answer(QStringLiteral("ready"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line).trimmed();
        if (command.startsWith(QStringLiteral("save "))) {
            Transaction t(*c);
            const bool ok = t.ok() && c->exec(QStringLiteral("INSERT INTO zzcompartida VALUES (?)"), {command.mid(5)})
                            && t.commit();
            answer(ok ? QStringLiteral("ok") : QStringLiteral("fail ") + c->lastError());
        } else if (command == QStringLiteral("list")) {
            Cursor names;
            c->exec(QStringLiteral("SELECT cquien FROM zzcompartida ORDER BY cquien"), {}, &names);
            QStringList out;
            for (int r = 0; r < names.rowCount(); ++r) out << names.value(r, 0).toString();
            answer(out.join(u','));
        } else if (command == QStringLiteral("quit")) {
            break;
        }
    }
    c.reset();
    return 0;
}
