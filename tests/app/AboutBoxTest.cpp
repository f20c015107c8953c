// The about box and its exit image.
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "app/EditionBackground.h"
#include "app/ExitImage.h"
#include "app/acercade.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Sends a left press and release to the centre of the widget. sendEvent delivers each one before
// returning, so whatever the click sets off directly, a scripted question included, is over when
// this returns. The release reports no button still held, as Qt does for a real one.
void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Signs in JPEREZ and puts known values in the globals that the exit's audit line carries; each
// test adds the user row it needs through user().
class AboutBoxTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        signIn(QStringLiteral("JPEREZ"));
        GlobalState& g = globalsForUpdate();
        g.vgec_tipversio = QStringLiteral("01");
        // These two texts are expected back in the audit line, as cvaloranter and cdetallesi.
        g.vpbcvaloan = QStringLiteral("valor anterior");
        g.vpbcvaloac = QStringLiteral("valor actual");
    }
    // A failed ASSERT here leaves only this helper; the calling test records the failure and goes
    // on.
    void user(const QString& confirm) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari, cconfirmas) VALUES (?, ?, ?)"),
                                {QStringLiteral("JPEREZ"), QStringLiteral("Juan"), confirm}));
    }
    // Counts only the rows of action "7", so other audit lines do not disturb the result.
    int leftLines() {
        return int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '7'")).toInt());
    }
    ScriptedDialogs dialogs;
    // Declared after dialogs because it refers to it: members are destroyed in reverse order, so
    // the installer goes first.
    DialogsInstaller installed{dialogs};
};

TEST_P(AboutBoxTest, IsAFramelessBoxOnTopWithItsCaption) {
    acercade box;
    EXPECT_EQ(box.windowTitle(), "Acerca de Velnor Plenar");
    // Building the box is enough to set this global; it is never shown here.
    EXPECT_EQ(globals().vpbc_detaaplica, "Acerca de Velnor Plenar");
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    QLabel* link = box.findChild<QLabel*>(QStringLiteral("hlkpagina"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->openExternalLinks());
    EXPECT_TRUE(link->text().contains(acercade::webAddress()));
}

// Without a "S" in cconfirmas (another value, no row at all, or a read that failed) the
// exit image leaves at once, with one audit line.
TEST_P(AboutBoxTest, LeavesWithoutAskingUnlessTheUserWantsToBeAsked) {
    enum class Setup { OtherValue, NoRow, FailedRead };
    // FailedRead has to stay last, since it drops the table the other two cases use.
    for (Setup s : {Setup::OtherValue, Setup::NoRow, Setup::FailedRead}) {
        SCOPED_TRACE(int(s));
        // Each pass starts with an empty log, so the single line expected below belongs to its own
        // click.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gebitacora")));
        if (s == Setup::OtherValue) user(QStringLiteral("N"));
        acercade box;
        box.show();
        int exited = 0;
        QObject::connect(&box, &acercade::exited, [&exited] { ++exited; });
        // The table goes only after the box is built and shown, so the read that fails is one made
        // from then on.
        if (s == Setup::FailedRead) {
            ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE geadminusu")));
        }
        dialogs.clear();
        click(box.exitImage());
        // The streamed text is evaluated only when the check fails, and then there is a last
        // message to read.
        EXPECT_TRUE(dialogs.empty()) << dialogs.last().text.toStdString();
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(exited, 1);
        EXPECT_EQ(leftLines(), 1);
        // Removes the "N" row so that the next pass really has no row; after the drop there is no
        // table left to clear.
        if (s != Setup::FailedRead) {
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM geadminusu")));
        }
    }
}

// Cancel keeps the box open and writes nothing; the next click asks again, and leaving
// writes exactly one audit line of action "7".
TEST_P(AboutBoxTest, CancelStaysAndTheNextClickAsksAgain) {
    user(QStringLiteral("S"));
    acercade box;
    box.show();
    int exited = 0;
    QObject::connect(&box, &acercade::exited, [&exited] { ++exited; });

    // The answer is queued before the click because the question is asked and answered while the
    // click is being delivered.
    dialogs.answer(Dialogs::Cancel);
    click(box.exitImage());
    ASSERT_EQ(dialogs.count(), 1);
    // Kept as a copy, to compare with the text of the second question after dialogs has moved on.
    const Dialogs::Message q = dialogs.last();
    EXPECT_EQ(q.text, "¿ Esta Totalmente Seguro de Salir de la Aplicación ?");
    EXPECT_EQ(q.title, "Mensaje de Aplicación");
    EXPECT_EQ(q.icon, Dialogs::Icon::Question);
    EXPECT_EQ(q.buttons, Dialogs::OkCancel);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(leftLines(), 0);

    dialogs.answer(Dialogs::Ok);
    click(box.exitImage());
    EXPECT_EQ(dialogs.count(), 2);
    EXPECT_EQ(dialogs.last().text, q.text);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(exited, 1);

    Cursor log;
    // Reads the log without a filter, so an audit line of any other action would also break the
    // count of one.
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM gebitacora"), {}, &log));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value("caccioneje").toString(), "7");
    EXPECT_EQ(log.value("ccodusuari").toString(), "JPEREZ");
    EXPECT_EQ(log.value("cvaloranter").toString(), "valor anterior");
    EXPECT_EQ(log.value("cdetallesi").toString(), "valor actual");
    EXPECT_EQ(log.value("cformasist").toString(), "acercade");
}

VELNOR_DB_TEST_SUITE(AboutBoxTest);

// The exit image looks highlighted while the mouse is over it.
TEST(AboutBoxImage, ExitImageHighlightsOnHover) {
    ExitImage image;
    const qint64 normal = image.pixmap().cacheKey();
    const QImage normalLook = image.pixmap().toImage();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&image, &enter);
    EXPECT_TRUE(image.isHighlighted());
    // Compares the pixels rather than the cache keys, because two pixmaps that look the same can
    // have different keys.
    EXPECT_NE(image.pixmap().toImage(), normalLook);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&image, &leave);
    EXPECT_FALSE(image.isHighlighted());
    EXPECT_EQ(image.pixmap().toImage(), normalLook);
    // A null pixmap has cache key 0, so this shows that the image had a picture from the start.
    EXPECT_NE(normal, 0);
}

// One background per edition code; any unknown code shows the default edition's.
TEST(AboutBoxImage, BackgroundFollowsTheEdition) {
    // The edition is set before the box is built, and each call builds a new one; grab draws it
    // without showing it.
    auto render = [](const QString& edition) {
        globalsForUpdate().vgec_tipversio = edition;
        acercade box;
        return box.grab().toImage();
    };
    // Compares addresses: an unknown code must give the very object of the default edition, not an
    // equal one.
    EXPECT_EQ(&EditionBackground::forEdition(QStringLiteral("01")), &EditionBackground::defaultEdition());
    EXPECT_EQ(&EditionBackground::forEdition(QStringLiteral("ZZ")), &EditionBackground::defaultEdition());
    EXPECT_NE(&EditionBackground::forEdition(QStringLiteral("02")), &EditionBackground::defaultEdition());
    const QImage standard = render(QStringLiteral("01"));
    // The same fallback seen on screen: an unknown and an empty edition must draw exactly the
    // pixels of "01".
    EXPECT_EQ(render(QStringLiteral("99")), standard);
    EXPECT_EQ(render(QString()), standard);
    EXPECT_NE(render(QStringLiteral("02")), standard);
}

}  // namespace
