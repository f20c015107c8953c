// Cheques through report layouts, rendered to PDF and read back: the amount in words over
// the column's range in cur_aux.montoletra, in the graphic copy printed by bareforcks and
// in BARECKBN02; the signature pictures only on the signature line and only inside a
// matching range; the detail kept by the installation's rules; BARECKBN04's screen name.
#include "formas/banks/cheques/ChequeReport.h"

#include "clases/print/cDOSPrint.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"
#include "services/AmountInWords.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace cheques;

ChequeData chequeOf(const char* amount) {
    ChequeData c;
    c.nnumdocume = 4512;
    c.date = QDate(2026, 9, 7);
    c.cbenefbanc = QStringLiteral("JUAN PEREZ");
    c.nmontomovi = Decimal::fromString(QString::fromLatin1(amount));
    c.cdescripc1 = QStringLiteral("Pago");
    return c;
}

ChequeLayout graphicLayout() {
    ChequeLayout l;
    l.cconsforma = QStringLiteral("0007");
    l.ntotalines = 20;
    l.ndetalines = 4;
    l.caplforgra = true;
    l.nlineafirm = 6;
    l.cubicfirm1 = QStringLiteral("uno.png");
    l.cubicfirm2 = QStringLiteral("dos.png");
    l.fields = {{QStringLiteral("01"), 1, 60}, {QStringLiteral("05"), 3, 2}};
    return l;
}

QString rendered(const ChequeReportJob& job, const QString& pdf) {
    QString error;
    if (!renderToPdf(job.layout, job.rows, job.variables, pdf, &error)) return QStringLiteral("<") + error + u'>';
    return reporttest::pdfText(pdf).simplified();
}

int picturesIn(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(30000)) return -1;
    return int(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size()) - 2;  // two header lines
}

TEST(ChequeReport, AmountInWordsInBothReportPaths) {
    QTemporaryDir dir;
    const Installation none = Installation::fixed({});
    for (const char* amount : {"0.45", "1.00", "21.00", "100.00", "1000000.00", "21000000.00", "999999999999.99"}) {
        SCOPED_TRACE(amount);
        const ChequeData c = chequeOf(amount);
        const QString words = fnccar_curtolet(c.nmontomovi);
        // The graphic copy, composed over the character layout, printed by bareforcks.
        FieldSettings s;
        s.installation = none;
        cDOSPrint job;
        const Composition composed = compose(graphicLayout(), c, {}, s, QStringLiteral("0000000040"), false, &job);
        ASSERT_TRUE(composed.ok) << composed.message.toStdString();
        const ChequeReportJob graphic = chequeReport(graphicLayout(), composed, c, beneficiary(c), {}, {}, none, false, false,
                                                     QStringLiteral("bafpemicks"), dir.path());
        EXPECT_EQ(graphic.layout, "bareforcks");
        EXPECT_EQ(graphic.rows.rowCount(), kGraphicLines);
        EXPECT_TRUE(rendered(graphic, dir.filePath("g.pdf")).contains(words.simplified())) << words.toStdString();
        // The cheque's row for BARECKBN02.
        ChequeLayout bn02 = graphicLayout();
        bn02.caplforgra = false;
        bn02.cutigrafic = true;
        bn02.cformgrafi = QStringLiteral("BARECKBN02");
        const ChequeReportJob report = chequeReport(bn02, {}, c, beneficiary(c), QStringLiteral("0000000040"), {}, none, false, false,
                                                    QStringLiteral("bafpemicks"), dir.path());
        EXPECT_EQ(report.rows.value(0, QStringLiteral("montoletra")).toString(), words);
        EXPECT_EQ(report.rows.value(0, QStringLiteral("fechaletra")).toString(), "7 de Setiembre de 2026");
        const QString text = rendered(report, dir.filePath("r.pdf"));
        EXPECT_TRUE(text.contains(words.simplified())) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Asiento: 0000000040"))) << text.toStdString();
    }
}

// The pictures print on the signature line when the range allows them, and only from
// inside the signature folder: a path outside it (absolute or climbing out) prints none.
TEST(ChequeReport, SignaturesOnlyInsideTheFolderAndARange) {
    QTemporaryDir dir, elsewhere;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath("uno.png")));
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("dos.png")));
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(elsewhere.filePath("fuera.png")));
    const struct { bool range; const char* first; const char* second; int pictures; } cases[] = {
        {true, "uno.png", "dos.png", 2},
        {false, "uno.png", "dos.png", 0},
        {true, "uno.png", "ABS", 1},
        {true, "uno.png", "UP", 1},
        {true, "", "missing.png", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.second);
        ChequeLayout l = graphicLayout();
        l.cubicfirm1 = QString::fromLatin1(k.first);
        // Outside the folder: by an absolute path, and by climbing out of it.
        const QString second = QString::fromLatin1(k.second);
        l.cubicfirm2 = second == u"ABS" ? elsewhere.filePath("fuera.png")
                       : second == u"UP" ? QStringLiteral("../") + QFileInfo(elsewhere.path()).fileName() + QStringLiteral("/fuera.png")
                                         : second;
        const Cursor rows = curimprcks(QStringList(kGraphicLines, QStringLiteral("x")), l, k.range);
        EXPECT_EQ(rows.value(5, QStringLiteral("columna2")).toInt(), 1);
        EXPECT_EQ(rows.value(4, QStringLiteral("columna2")).toInt(), 0);
        EXPECT_EQ(rows.value(4, QStringLiteral("columna3")).toString(), "");
        ChequeReportJob job;
        job.layout = kGraphicReport;
        job.rows = rows;
        job.variables.set(kSignatureFolderVariable, dir.path());
        const QString pdf = dir.filePath("s.pdf");
        ASSERT_FALSE(rendered(job, pdf).startsWith(u'<'));
        EXPECT_EQ(picturesIn(pdf), k.pictures);
    }
}

// The detail by the installation: none for one that does not keep it, the fixed count
// with its closing line for one with a rule; BARECKBN04 called with "pant" + the screen.
TEST(ChequeReport, DetailAndScreenByInstallationAndLayout) {
    ChequeLayout l = graphicLayout();
    l.caplforgra = false;
    l.cutigrafic = true;
    l.cformgrafi = QStringLiteral("BARECKBN04");
    std::vector<ReportLine> lines(3);
    for (ReportLine& r : lines) r.ccuentacon = QStringLiteral("5-501-01");
    const ChequeData c = chequeOf("10.00");
    const struct { const char* client; int rows; const char* last; } cases[] = {
        {"", 1, ""}, {"0151", 3, "5-501-01"}, {"0143", 6, "."}, {"0099", 6, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.client);
        const ChequeReportJob job = chequeReport(l, {}, c, QStringLiteral("JUAN"), {}, lines, Installation::fixed(QString::fromLatin1(k.client)),
                                                 false, false, QStringLiteral("bafpemicks"), {});
        EXPECT_EQ(job.screen, "pantbafpemicks");
        EXPECT_EQ(job.rows.rowCount(), k.rows);
        EXPECT_EQ(job.rows.value(job.rows.rowCount() - 1, QStringLiteral("ccuentacon")).toString(), k.last);
    }
}

}  // namespace
