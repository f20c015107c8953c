// The cut-off dialog as the user meets it: caption and title, the date that cannot be
// edited, the blinking label and its timer stopping on close, Grabar1 handing the date
// back (also from the keyboard), the refusal of an empty date, and no date when the
// dialog is closed without saving.
#include "formas/payroll/plgetfecha.h"

#include "support/Keys.h"
#include "support/ModalScript.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "clases/controls/txtfechas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs events until `done` holds or `ms` pass; whether it held. A loaded machine can
// deliver two ticks of a timer in one fixed wait, so the blink is waited for, not timed.
bool runEventsUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

TEST(Plgetfecha, ShowsTheSuggestionWhichCannotBeEditedAndBlinks) {
    plgetfecha d(QDate(2010, 2, 28), cutoff::kFirstCutOffTitle, QStringLiteral("  Ministerio de Salud  "));
    ASSERT_TRUE(activateWindow(&d));
    EXPECT_EQ(d.objectName(), "FechaCorte");
    EXPECT_EQ(d.windowTitle(), "Institución: Ministerio de Salud");
    EXPECT_TRUE(d.isModal());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(d.findChild<QLabel*>("lblTitulo")->text(), "POR FAVOR INDIQUE LA FECHA DE CORTE ACTUAL");
    auto* box = d.findChild<txtfechas*>("txtFecha");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "28/02/2010");
    box->setFocus();
    pressOnFocus(Qt::Key_End);
    pressOnFocus(Qt::Key_Backspace);
    typeOnFocus(QStringLiteral("1"));
    EXPECT_EQ(box->text(), "28/02/2010") << "read-only";

    auto* label = d.findChild<QLabel*>("lblSugerido");
    auto* timer = d.findChild<QTimer*>("Timer1");
    ASSERT_TRUE(label && timer);
    EXPECT_EQ(label->text(), "Sugerido:");
    EXPECT_EQ(timer->interval(), 325);
    EXPECT_TRUE(timer->isActive());
    saveScreenshot(&d, QStringLiteral("plgetfecha"));
    const bool shown = label->isVisible();
    EXPECT_TRUE(runEventsUntil([&] { return label->isVisible() != shown; }, 2000)) << "one blink (every 325 ms)";
    EXPECT_TRUE(runEventsUntil([&] { return label->isVisible() == shown; }, 2000)) << "and back";

    d.close();
    EXPECT_FALSE(timer->isActive()) << "the blink stops with the dialog";
    EXPECT_FALSE(d.chosen().has_value());
}

TEST(Plgetfecha, GrabarHandsBackTheDate) {
    ModalScript script;
    script.onModal<plgetfecha>([](plgetfecha* d) {
        // Tab from the date to the button, then the space bar presses it.
        ASSERT_TRUE(activateWindow(d));
        d->findChild<txtfechas*>("txtFecha")->setFocus();
        pressOnFocus(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->findChild<QPushButton*>("Grabar1"))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        pressOnFocus(Qt::Key_Space);
    });
    EXPECT_EQ(plgetfecha::ask(QDate(2010, 3, 15), QStringLiteral("Título"), QStringLiteral("Ministerio")), QDate(2010, 3, 15));

    ModalScript click;
    click.onModal<plgetfecha>([](plgetfecha* d) { QTest::mouseClick(d->findChild<QPushButton*>("Grabar1"), Qt::LeftButton); });
    // The first cut-off of a 15-day calendar type on 20/03/2010 is offered and taken.
    const cutoff::Rules rules{QStringLiteral("N"), 15, QStringLiteral("0101"), QStringLiteral("0000000001")};
    EXPECT_EQ(firstCutOffDate(rules, QDate(2010, 3, 20), QStringLiteral("Ministerio")), QDate(2010, 3, 15));
}

TEST(Plgetfecha, AnEmptyDateIsRefusedAndClosingHandsBackNothing) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    plgetfecha d(QDate(), QStringLiteral("Título"), QStringLiteral("Ministerio"));
    ASSERT_TRUE(activateWindow(&d));
    auto* box = d.findChild<txtfechas*>("txtFecha");
    QTest::mouseClick(d.findChild<QPushButton*>("Grabar1"), Qt::LeftButton);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "LA FECHA QUE DIGITO ES INVALIDA.");
    EXPECT_EQ(dialogs.last().title, "Error de Validación:");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(d.chosen().has_value());

    // A year before 1900 is refused alike.
    plgetfecha old(QDate(1899, 12, 31), QStringLiteral("Título"), QStringLiteral("Ministerio"));
    ASSERT_TRUE(activateWindow(&old));
    QTest::mouseClick(old.findChild<QPushButton*>("Grabar1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.count(), 2);
    EXPECT_FALSE(old.chosen().has_value());

    // Escape closes the dialog without a date: the run then stores nothing.
    ModalScript script;
    script.onModal<plgetfecha>([](plgetfecha*) { pressOnFocus(Qt::Key_Escape); });
    EXPECT_FALSE(plgetfecha::ask(QDate(2010, 3, 15), QStringLiteral("Título"), QStringLiteral("Ministerio")).has_value());
}

}  // namespace
