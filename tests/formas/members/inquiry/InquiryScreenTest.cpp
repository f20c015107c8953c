// The member inquiry as a user drives it: opened from the menu or by another screen,
// a member found by typing in the search, the self-service login, the return button and
// its inquiry line, and the log of the member's last inquiries.
#include "InquiryFixture.h"

#include "clases/controls/TransientNotice.h"
#include "clases/grid/CursorGrid.h"
#include "formas/members/inquiry/FRMBITACOR.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "formas/members/inquiry/plans/frmplanpago.h"
#include "formas/members/inquiry/frmbuscaasociad.h"
#include "formas/members/inquiry/frmingreso.h"
#include "clases/forms/PublicVariables.h"
#include "services/Audit.h"
#include "services/Passwords.h"
#include "support/Screenshots.h"
#include "support/MenuLaunch.h"
#include "formas/members/MembersScreens.h"
#include "formas/members/inquiry/views/ASFRCRPRGR.h"
#include "formas/members/inquiry/views/MemberRowsView.h"
#include "formas/members/inquiry/views/asfpmensaj.h"
#include "formas/members/inquiry/views/asfpmovban.h"
#include "formas/members/inquiry/views/asfpnotas1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Fixture for the inquiry tests. SetUp adds two members to the database that InquiryTest prepares
// and gives one of them a key. The tests then open the screen through openWith, drive it by
// clicks, keys or direct calls to acceptSearch, and judge it by its widgets, the recorded dialogs,
// the public variables and the audit lines.
class InquiryScreenTest : public InquiryTest {
protected:
    void SetUp() override {
        InquiryTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run on a fixture that was never made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        condition();
        member(QStringLiteral("1-0101-0001"), QStringLiteral("SOLIS VEGA ANA MARIA"));
        member(QStringLiteral("2-0202-0002"), QStringLiteral("MORA ROJAS LUIS"));
        // Only this member gets a key, so the login tests can succeed with 2-0202-0002 and
        // luna-1234 and with no other pair.
        ASSERT_TRUE(passwords::setMemberKey(conn(), QStringLiteral("2-0202-0002"), QStringLiteral("luna-1234")));
    }
    // The screen opened with these arguments (and caller), as the launcher opens it.
    std::unique_ptr<asfpconaso> openWith(const QStringList& args, QWidget* caller = nullptr) {
        // The typed pointer is taken first and s.widget released afterwards, which leaves the
        // returned unique_ptr as the single owner. Without the release both would delete the same
        // screen.
        Screen s = make(QStringLiteral("asfpconaso"));
        std::unique_ptr<asfpconaso> screen(s.as<asfpconaso>());
        s.widget.release();
        screen->setCaller(caller);
        // The result is stored instead of asserted because ASSERT macros need a function returning
        // void. A refused start still returns the screen, not shown, so each caller has to look at
        // started itself.
        started = screen->start(args);
        // Being shown here does not mean the screen stays visible: with the search, the login or
        // the calculator in front, the tests expect it hidden once this helper returns.
        if (started) screen->show();
        QApplication::processEvents();
        return screen;
    }
    // The open screen of this type, as the host opened it; null when none is.
    template <class T> static T* openScreen() {
        // The first match in the host's order wins. qobject_cast yields null for screens of
        // another type, which are passed over.
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (auto* t = qobject_cast<T*>(w)) return t;
        return nullptr;
    }
    // The box must exist under this object name as a QLineEdit, because the result of findChild is
    // dereferenced directly.
    static QString text(QWidget* screen, const char* box) {
        return screen->findChild<QLineEdit*>(QString::fromLatin1(box))->text();
    }
    // Tells about the latest openWith only; a test that opens the screen twice has to check it
    // after each opening.
    bool started = false;
};

// Follows one visit from end to end: no arguments bring up the search, Enter on the only row left
// loads the member, two child screens open and close in turn, and the return writes the audit
// line. The steps build on each other, so their order matters.
TEST_P(InquiryScreenTest, FromTheMenuAMemberIsFoundByTypingAndTheReturnGoesBackToTheSearch) {
    // Looks the option up before anything opens. If it were missing the test would stop here, and
    // not later at the bank movements button with a less clear message.
    ASSERT_NE(menulaunch::option(QStringLiteral("asfpmovban"), registerMembersScreens), nullptr);
    auto screen = openWith({});
    ASSERT_TRUE(started) << dialogs.texts().join(u'|').toStdString();
    frmbuscaasociad* search = screen->searchForm();
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(screen->isVisible());
    // The value tells how the inquiry was reached: "1" here from the menu, "2" in the login test
    // and "3" in the test where a caller window opens it for a member.
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbc_quienllamo")).toString(), "1");
    EXPECT_EQ(search->windowTitle(), "Búsqueda de Asociados");
    EXPECT_TRUE(search->findChild<QLabel*>(QStringLiteral("lbtpantalla"))->text().startsWith(QStringLiteral("PANTALLA INICIAL ")));
    EXPECT_FALSE(search->findChild<QPushButton*>(QStringLiteral("botoncancelar"))->isVisible());
    saveScreenshot(search, QStringLiteral("frmbuscaasociad"));

    // The user types part of a name in the search box and presses Enter.
    QApplication::setActiveWindow(search);
    // Keyboard focus belongs to the active window, so the focus of the box can be judged only once
    // the window system has made the search active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(search));
    auto* box = search->findChild<QLineEdit*>(QStringLiteral("txtbuscar"));
    // Sets the focus only when the box lacks it; the comma expression then yields true, so the
    // test goes on in both cases.
    ASSERT_TRUE(box->hasFocus() || (box->setFocus(), true));
    // The column chooser only has to exist. The test leaves it as it is, so the typed text is
    // matched under the choice the form starts with.
    auto* columns = search->findChild<QWidget*>(QStringLiteral("cmbcampos"));
    ASSERT_TRUE(columns);
    // ROJAS stands in the middle of "MORA ROJAS LUIS" and nowhere in "SOLIS VEGA ANA MARIA", so
    // one row remains and the match cannot be limited to the start of the name.
    QTest::keyClicks(box, QStringLiteral("ROJAS"));
    // Read before Enter and without waiting: the list must already be narrowed while the key
    // events are handled, because Enter then takes the row that is left.
    EXPECT_EQ(search->rows().rowCount(), 1);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(text(screen.get(), "txtcidasociad"), "2-0202-0002");
    EXPECT_EQ(text(screen.get(), "txtcnombreaso"), "MORA ROJAS LUIS");
    EXPECT_EQ(text(screen.get(), "cctabancas"), "NO DEFINIDO");
    saveScreenshot(screen.get(), QStringLiteral("asfpconaso"));

    // The chart and the bank movements open their own screens (the chart's notice shows
    // first); the inquiry waits disabled while one is open and comes back when it closes.
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // The notice is short-lived, so it is read right after the click, with no event processing in
    // between.
    ASSERT_TRUE(TransientNotice::current());
    EXPECT_EQ(TransientNotice::current()->text(), "GRÁFICO EN EJECUCIÓN, ESPERE UN MOMENTO");
    // The texts of the recorded dialogs are added to the failure message, since a screen that
    // refuses to open gives its reason there.
    QWidget* chart = openScreen<inquiry::views::ASFRCRPRGR>();
    ASSERT_NE(chart, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(chart->windowTitle(), "Posición financiera");
    EXPECT_FALSE(screen->isEnabled());
    // Space on a push button acts as a click, so this leaves the chart by the keyboard. The events
    // are processed before the inquiry is expected to be enabled again.
    QTest::keyClick(chart->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(screen->isEnabled());
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdMovbanc")), Qt::LeftButton);
    QWidget* movements = openScreen<inquiry::views::asfpmovban>();
    ASSERT_NE(movements, nullptr) << dialogs.texts().join(u'|').toStdString();
    // While the movements are open this public variable holds the id of the member on display, in
    // this case the one found by typing.
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vlcc_asociado")).toString(), "2-0202-0002");
    EXPECT_FALSE(screen->isEnabled());
    QTest::keyClick(movements->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    // Back: one inquiry line naming the member, and the search again with its list.
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    // The whole text is compared, so there must be exactly one line under this code: the visits to
    // the chart and to the bank movements add none of their own.
    EXPECT_EQ(auditLines("4"), "2-0202-0002/asfpconaso");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(search->isVisible());
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

// The question about notes depends on two rows together: a note of the member, and a kind of note
// whose cactmensaj is S. The note here carries neither text nor expiry, and the question is asked
// all the same.
TEST_P(InquiryScreenTest, TheAcceptSequenceOffersNotesWithNoAsDefault) {
    insert(QStringLiteral("crtipaccge"), {{QStringLiteral("ccodtipacc"), QStringLiteral("01")},
                                          {QStringLiteral("cactmensaj"), QStringLiteral("S")}});
    insert(QStringLiteral("dedenotaso"), {{QStringLiteral("cidasociad"), QStringLiteral("1-0101-0001")},
                                          {QStringLiteral("cconsmensa"), QStringLiteral("1")},
                                          {QStringLiteral("ccodtipacc"), QStringLiteral("01")}});
    auto screen = openWith({});
    ASSERT_TRUE(started);
    // The answer has to be ready beforehand, because the question is put inside acceptSearch,
    // which goes on to load the member before it returns.
    dialogs.answer(Dialogs::No);
    screen->acceptSearch(QStringLiteral("1-0101-0001"), QStringLiteral("SOLIS VEGA ANA MARIA"));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "El asociado posee mensajes por trámite para gestiones de cobro. ¿Desea visualizarlas?");
    EXPECT_EQ(dialogs.shown().back().message.defaultButton, Dialogs::No);
    EXPECT_TRUE(screen->isVisible());   // loaded without opening the messages
    EXPECT_EQ(text(screen.get(), "txtcidasociad"), "1-0101-0001");

    // No member chosen: the message and nothing else.
    dialogs.clear();
    // An empty id ends the sequence before the question about notes. The dialogs were cleared just
    // above because texts() gathers what was shown, and the comparison expects this one message
    // alone.
    screen->acceptSearch(QString(), QString());
    EXPECT_EQ(dialogs.texts(), QStringList{"No se ha seleccionado un Asociado"});
}

// Yes to the notes' question: the member's notes in force in their screen; an expired
// note and a kind without messages stay out.
TEST_P(InquiryScreenTest, TheNotesShownOnYes) {
    insert(QStringLiteral("crtipaccge"), {{QStringLiteral("ccodtipacc"), QStringLiteral("01")},
                                          {QStringLiteral("cactmensaj"), QStringLiteral("S")}});
    insert(QStringLiteral("crtipaccge"), {{QStringLiteral("ccodtipacc"), QStringLiteral("02")},
                                          {QStringLiteral("cactmensaj"), QStringLiteral("N")}});
    // The expiry dates are counted from the program's own day when it is set, else from the
    // machine's. With 10 March as today, note 2 expired on the 9th and stays out, while note 4
    // expires on the 10th and is still shown.
    const QDate today = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    // An invalid QDate stands for a note without expiry. Notes 1 and 3 both have none, so what
    // keeps note 3 out is its kind, 02, and not its date.
    struct Note { const char* number; const char* kind; const char* text; QDate expiry; };
    for (const Note& n : {Note{"1", "01", "Llamar al patrono", QDate()}, Note{"2", "01", "Vencida", today.addDays(-1)},
                          Note{"3", "02", "Sin mensaje", QDate()}, Note{"4", "01", "Vence hoy", today}}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("cidasociad"), QStringLiteral("1-0101-0001")},
                                                    {QStringLiteral("cconsmensa"), QString::fromLatin1(n.number)},
                                                    {QStringLiteral("ccodtipacc"), QString::fromLatin1(n.kind)},
                                                    {QStringLiteral("cdetallege"), QString::fromLatin1(n.text)}};
        // Without an expiry the column is left out of the insert altogether. Note 1 goes in this
        // way and is expected in the list, so a missing expiry counts as in force.
        if (n.expiry.isValid()) v.push_back({QStringLiteral("dfechavenc"), n.expiry.startOfDay()});
        insert(QStringLiteral("dedenotaso"), v);
    }
    ASSERT_NE(menulaunch::option(QStringLiteral("asfpmensaj"), registerMembersScreens), nullptr);
    auto screen = openWith({});
    ASSERT_TRUE(started);
    // With Yes the notes screen is left open when acceptSearch returns, which is why the test can
    // look it up among the open screens right afterwards.
    dialogs.answer(Dialogs::Yes);
    screen->acceptSearch(QStringLiteral("1-0101-0001"), QStringLiteral("SOLIS VEGA ANA MARIA"));
    inquiry::views::asfpmensaj* notes = nullptr;
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (auto* m = qobject_cast<inquiry::views::asfpmensaj*>(w)) notes = m;
    ASSERT_NE(notes, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(notes->windowTitle(), QString::fromUtf8("Mensajes por trámites de cobro"));
    QStringList texts;
    // Trimmed so that padding in a fixed-width column does not affect the comparison.
    for (int r = 0; r < notes->notes().rowCount(); ++r) texts << notes->notes().value(r, "cdetallege").toString().trimmed();
    // Sorted because this test is about which notes appear, not about their order on the screen.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Llamar al patrono", "Vence hoy"}));
    EXPECT_EQ(notes->findChild<QLabel*>(QStringLiteral("lblAsociado"))->text(), "1-0101-0001 - SOLIS VEGA ANA MARIA");
    saveScreenshot(notes, QStringLiteral("asfpmensaj"));
    notes->close();
    EXPECT_TRUE(screen->isVisible()) << "the member is shown after the notes";
}

// Checks the filter by member and the order by date at once, with data in which a wrong filter or
// a wrong sort key would change the result.
TEST_P(InquiryScreenTest, TheBankMovementsListTheMembersDocumentsNewestFirst) {
    // Two documents of the member on different days, one of another member, one of none.
    struct Doc { const char* member; const char* type; qint64 number; QDate created; const char* amount; };
    // The documents fall on 10, 15 and 19 March. By date, number 9 of the 15th comes before number
    // 15 of the 10th; sorted by descending number they would come the other way round, so the test
    // tells the two orders apart.
    const QDate day(2026, 3, 10);
    for (const Doc& d : {Doc{"2-0202-0002", "CK", 15, day, "1500.00"}, Doc{"2-0202-0002", "TR", 9, day.addDays(5), "250.50"},
                         Doc{"1-0101-0001", "CK", 16, day.addDays(9), "99.00"}, Doc{nullptr, "CK", 17, day.addDays(9), "1.00"}}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("cctabancar"), QStringLiteral("100-01")},
                                                    {QStringLiteral("ctipodocum"), QString::fromLatin1(d.type)},
                                                    {QStringLiteral("nnumdocume"), d.number},
                                                    {QStringLiteral("dfechacrea"), d.created.startOfDay()},
                                                    {QStringLiteral("nmontomovi"), Decimal::fromString(QString::fromLatin1(d.amount))}};
        // The document with a null member is stored without cidasociad. Like the one of the other
        // member it is dated 19 March, later than both expected rows, so either would come first
        // if it slipped through the filter.
        if (d.member) v.push_back({QStringLiteral("cidasociad"), QString::fromLatin1(d.member)});
        insert(QStringLiteral("baencadocu"), v);
    }
    ASSERT_NE(menulaunch::option(QStringLiteral("asfpmovban"), registerMembersScreens), nullptr);
    auto screen = openWith({});
    ASSERT_TRUE(started);
    screen->acceptSearch(QStringLiteral("2-0202-0002"), QStringLiteral("MORA ROJAS LUIS"));
    auto* button = screen->findChild<QPushButton*>(QStringLiteral("cmdMovbanc"));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    inquiry::views::asfpmovban* movements = nullptr;
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (auto* m = qobject_cast<inquiry::views::asfpmovban*>(w)) movements = m;
    ASSERT_NE(movements, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(movements->windowTitle(), "Movimientos bancarios");
    const Cursor& docs = movements->documents();
    // Fatal on purpose: the lines below read rows 0 and 1, which must exist.
    ASSERT_EQ(docs.rowCount(), 2);
    EXPECT_EQ(docs.value(0, "nnumdocume").toInt(), 9);
    EXPECT_EQ(docs.value(1, "nnumdocume").toInt(), 15);
    EXPECT_EQ(movements->findChild<QLabel*>(QStringLiteral("lblAsociado"))->text(), "2-0202-0002");
    saveScreenshot(movements, QStringLiteral("asfpmovban"));
    // The exit button must hide the screen while the key is handled, as no events are processed
    // before the next check.
    QTest::keyClick(movements->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::Key_Space);
    EXPECT_FALSE(movements->isVisible());
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

// The inquiry of the first member, its option button pressed: the list screen it opened.
// The list closes with the keys on its exit button, leaving the member shown.
class InquiryListsTest : public InquiryScreenTest {
protected:
    // Opens the inquiry, loads the first member, presses the given button and returns the list
    // screen with the given object name. It returns null when the inquiry did not start or no such
    // screen is open, so callers assert on the result. Checks in here are EXPECT because the
    // function returns a value.
    inquiry::views::MemberRowsView* openedBy(const char* button, const char* name) {
        EXPECT_NE(menulaunch::option(QString::fromLatin1(name), registerMembersScreens), nullptr);
        inquiry = openWith({});
        EXPECT_TRUE(started);
        if (!started) return nullptr;
        // The member is fixed, so the rows that the tests insert for 2-0202-0002 are those
        // expected to stay out.
        inquiry->acceptSearch(QStringLiteral("1-0101-0001"), QStringLiteral("SOLIS VEGA ANA MARIA"));
        QTest::mouseClick(inquiry->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        // Searched by object name, not by type: the lists are all handled as MemberRowsView, so
        // the type alone would not show that the button opened the right one.
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (w->objectName() == QString::fromLatin1(name)) return qobject_cast<inquiry::views::MemberRowsView*>(w);
        return nullptr;
    }
    static Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
    // Returns one field of all rows in cursor order, so that a single comparison checks the filter
    // and the sort together. Values are trimmed against padding.
    static QStringList column(const Cursor& rows, const char* field) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, field).toString().trimmed();
        return out;
    }
    // Leaves the list by the keyboard and checks that the inquiry remains with no dialog shown.
    // The tests call it last, since an ASSERT failing in here ends only this helper and not the
    // test that called it.
    void closeByKeys(inquiry::views::MemberRowsView* list) {
        // A QPointer turns null when its widget is deleted, so it can still be examined after the
        // list has closed, whereas the plain pointer could be dangling.
        QPointer<QWidget> closing = list;
        QApplication::setActiveWindow(list);
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        // The exit button must have the focus without any help from the test. The key then goes to
        // whatever has the focus, as it would for a user who just presses Space.
        ASSERT_EQ(QApplication::focusWidget(), list->findChild<QPushButton*>(QStringLiteral("cmdSalir")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Qt holds back deleteLater requests until control returns to the event loop. Sending them
        // here carries out a pending deletion now, and the next check accepts both outcomes,
        // deleted or only hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closing.isNull() || !closing->isVisible());
        EXPECT_TRUE(inquiry->isVisible());
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    }
    // Kept in the fixture so that the inquiry outlives openedBy. As a local it would be destroyed
    // on return, before the test could examine the list opened from it.
    std::unique_ptr<asfpconaso> inquiry;
};

// The certificates go in oldest first, so CDP-3 of June ahead of CDP-1 of March shows real
// sorting. CDP-2 belongs to the other member and is dated between the two.
TEST_P(InquiryListsTest, TheCertificatesButtonListsOnlyTheMembersCertificatesNewestFirst) {
    struct Cert { const char* number; const char* member; QDate issued; const char* amount; };
    for (const Cert& c : {Cert{"CDP-1", "1-0101-0001", QDate(2025, 3, 1), "1500000.00"},
                          Cert{"CDP-2", "2-0202-0002", QDate(2025, 4, 1), "900.00"},
                          Cert{"CDP-3", "1-0101-0001", QDate(2025, 6, 15), "250000.50"}})
        insert(QStringLiteral("ivcerdeppl"), {{QStringLiteral("ccuepuesto"), QStringLiteral("2101")},
                                              {QStringLiteral("ccodmoneda"), QStringLiteral("001")},
                                              {QStringLiteral("cnuminvers"), QString::fromLatin1(c.number)},
                                              {QStringLiteral("cidasociad"), QString::fromLatin1(c.member)},
                                              {QStringLiteral("dfechinver"), c.issued.startOfDay()},
                                              {QStringLiteral("dfechvenci"), c.issued.addYears(1).startOfDay()},
                                              {QStringLiteral("nmontoinve"), QString::fromLatin1(c.amount)}});
    auto* list = openedBy("Command6", "asfpconcdp");
    ASSERT_NE(list, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(list->windowTitle(), "CDPS");
    EXPECT_EQ(column(list->rows(), "cnuminvers"), (QStringList{"CDP-3", "CDP-1"}));
    auto* grid = list->findChild<CursorGrid*>(QStringLiteral("grdCertificados"));
    ASSERT_TRUE(grid);
    // Reads the text that the grid displays, not the value in the cursor. Row 0 is CDP-3, inserted
    // as 250000.50 and shown with a thousands separator.
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), "250,000.50");
    saveScreenshot(list, QStringLiteral("asfpconcdp"));
    closeByKeys(list);
}

// The entry of the other member, of 20 May, is the newest of the three and would head the list if
// the filter by member failed. The two expected entries share operation OP-7 and are told apart by
// date and consecutive.
TEST_P(InquiryListsTest, TheManagementButtonListsTheMembersCollectionLogNewestFirst) {
    struct Entry { const char* member; const char* operation; const char* consecutive; QDate day; const char* detail; };
    for (const Entry& e : {Entry{"1-0101-0001", "OP-7", "001", QDate(2025, 5, 2), "Llamada al asociado"},
                           Entry{"1-0101-0001", "OP-7", "002", QDate(2025, 5, 9), "Promesa de pago"},
                           Entry{"2-0202-0002", "OP-9", "001", QDate(2025, 5, 20), "Otro asociado"}})
        insert(QStringLiteral("crbitsegge"), {{QStringLiteral("cidasociad"), QString::fromLatin1(e.member)},
                                              {QStringLiteral("cnumoperac"), QString::fromLatin1(e.operation)},
                                              {QStringLiteral("ccodigoges"), QStringLiteral("G1")},
                                              {QStringLiteral("ccodtipacc"), QStringLiteral("01")},
                                              {QStringLiteral("cconsegges"), QString::fromLatin1(e.consecutive)},
                                              {QStringLiteral("dfechacrea"), e.day.startOfDay()},
                                              {QStringLiteral("cdetallege"), QString::fromLatin1(e.detail)},
                                              {QStringLiteral("cidusuario"), QStringLiteral("ANA")}});
    auto* list = openedBy("Command10", "crfpbitges");
    ASSERT_NE(list, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("G. Crédito"));
    // This list gets the member's id in vlcc_cidaso, not in the vlcc_asociado that the bank
    // movements test reads.
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vlcc_cidaso")).toString(), "1-0101-0001");
    EXPECT_EQ(column(list->rows(), "cdetallege"), (QStringList{"Promesa de pago", "Llamada al asociado"}));
    saveScreenshot(list, QStringLiteral("crfpbitges"));
    closeByKeys(list);
}

// The loans are expected by date of formalisation, so OP-2 of 2025 precedes OP-1 of 2024. OP-3 is
// newer than both but belongs to the other member.
TEST_P(InquiryListsTest, TheCharacteristicsButtonListsTheMembersLoansWithTheirTerms) {
    struct Loan { const char* operation; const char* member; QDate formalised; const char* balance; };
    for (const Loan& l : {Loan{"OP-1", "1-0101-0001", QDate(2024, 1, 10), "800000.00"},
                          Loan{"OP-2", "1-0101-0001", QDate(2025, 2, 3), "1250000.75"},
                          Loan{"OP-3", "2-0202-0002", QDate(2025, 3, 3), "5.00"}})
        insert(QStringLiteral("crprestamo"), {{QStringLiteral("cnumoperac"), QString::fromLatin1(l.operation)},
                                              {QStringLiteral("cidasociad"), QString::fromLatin1(l.member)},
                                              {QStringLiteral("ccodigolin"), QStringLiteral("01")},
                                              {QStringLiteral("dfechaform"), l.formalised.startOfDay()},
                                              {QStringLiteral("nnumcuotas"), 36},
                                              {QStringLiteral("nsaldoactu"), QString::fromLatin1(l.balance)}});
    auto* list = openedBy("Command7", "crfpconcau");
    ASSERT_NE(list, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("Características"));
    EXPECT_EQ(column(list->rows(), "cnumoperac"), (QStringList{"OP-2", "OP-1"}));
    auto* grid = list->findChild<CursorGrid*>(QStringLiteral("grdCaracteristicas"));
    ASSERT_TRUE(grid);
    // Row 0 is OP-2, so the grid must show its balance of 1250000.75 with separators at the
    // thousands and the millions.
    EXPECT_EQ(grid->model()->index(0, 8).data().toString(), "1,250,000.75");
    saveScreenshot(list, QStringLiteral("crfpconcau"));
    closeByKeys(list);
}

// This statement covers a single loan and runs oldest first, unlike the lists tested above. The
// test picks no loan: the one it creates, OP-5, is the one the button takes.
TEST_P(InquiryListsTest, TheCreditStatementButtonListsTheChosenLoansMovementsOldestFirst) {
    insert(QStringLiteral("crcodlinea"), {{QStringLiteral("ccodigolin"), QStringLiteral("L")},
                                          {QStringLiteral("cdetalleli"), QStringLiteral("Personal")}});
    loan(QStringLiteral("OP-5"), QStringLiteral("1-0101-0001"), "900.00");
    // With no WHERE clause this puts every loan in the table on line L, the line inserted just
    // above, and so ties OP-5 to a line that has a description.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET ccodigolin = 'L'")));
    // R2 is inserted before R1, so the expected order R1, R2 cannot come from the order of
    // insertion. The OP-6 movement has the same member and falls on 5 February, between the two,
    // so only the filter by operation keeps it out.
    struct Move { const char* operation; int consecutive; QDate day; const char* amount; const char* balance; };
    for (const Move& m : {Move{"OP-5", 2, QDate(2025, 3, 1), "60.00", "900.00"},
                          Move{"OP-5", 1, QDate(2025, 2, 1), "40.00", "960.00"},
                          Move{"OP-6", 3, QDate(2025, 2, 5), "10.00", "5.00"}})
        insert(QStringLiteral("crregitran"), {{QStringLiteral("cnumoperac"), QString::fromLatin1(m.operation)},
                                              {QStringLiteral("cidasociad"), QStringLiteral("1-0101-0001")},
                                              {QStringLiteral("cnumrecibo"), QStringLiteral("R%1").arg(m.consecutive)},
                                              {QStringLiteral("nnumconsec"), m.consecutive},
                                              {QStringLiteral("dfetransac"), m.day.startOfDay()},
                                              {QStringLiteral("nmontotran"), QString::fromLatin1(m.amount)},
                                              {QStringLiteral("nsaldoactu"), QString::fromLatin1(m.balance)}});
    auto* list = openedBy("Command14", "crfrestacr");
    ASSERT_NE(list, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("Estado de cuenta créditos"));
    EXPECT_EQ(column(list->rows(), "cnumrecibo"), (QStringList{"R1", "R2"}));
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("lblAsociado"))->text(), QString::fromUtf8("1-0101-0001 - Operación OP-5"));
    auto* grid = list->findChild<CursorGrid*>(QStringLiteral("grdMovimientos"));
    ASSERT_TRUE(grid);
    // Row 1 is R2 of 1 March, whose balance is 900.00; row 0 would give 960.00.
    EXPECT_EQ(grid->model()->index(1, 8).data().toString(), "900.00");
    saveScreenshot(list, QStringLiteral("crfrestacr"));
    // closeByKeys expects no dialog at all, so this notice would make it fail if it were left in
    // the record.
    dialogs.clear();   // the credits panel's notice of a day without exchange rate
    closeByKeys(list);
}

// The member has two products with movements, and the statement must keep to one of them. No
// product is picked in the test, and 0001 is the one expected.
TEST_P(InquiryListsTest, TheProductStatementButtonListsTheChosenProductsMovementsOldestFirst) {
    for (const char* product : {"0001", "0002"}) {
        insert(QStringLiteral("decdeducci"), {{QStringLiteral("ccoddeducc"), QString::fromLatin1(product)},
                                              {QStringLiteral("cdesdeducc"), QStringLiteral("Ahorro ") + product},
                                              {QStringLiteral("cconsultus"), QStringLiteral("N")}});
        insert(QStringLiteral("dededucaso"), {{QStringLiteral("cidasociad"), QStringLiteral("1-0101-0001")},
                                              {QStringLiteral("ccoddeducc"), QString::fromLatin1(product)},
                                              {QStringLiteral("cnumdeducc"), QStringLiteral("001")},
                                              {QStringLiteral("nmtoprinci"), dec("250")},
                                              {QStringLiteral("nmtocuotas"), dec("25")}});
    }
    // The movements add up to the 250 of principal given to each product: 225 and 25 for 0001, and
    // 250 for 0002. The one of 0002 is dated between the other two, so it would show in the middle
    // if products were mixed.
    struct Move { const char* product; int consecutive; QDate day; const char* amount; };
    for (const Move& m : {Move{"0001", 2, QDate(2025, 3, 1), "25.00"}, Move{"0001", 1, QDate(2025, 2, 1), "225.00"},
                          Move{"0002", 3, QDate(2025, 2, 5), "250.00"}})
        insert(QStringLiteral("dehistosoc"), {{QStringLiteral("cidasociad"), QStringLiteral("1-0101-0001")},
                                              {QStringLiteral("ccoddeducc"), QString::fromLatin1(m.product)},
                                              {QStringLiteral("cnumdeducc"), QStringLiteral("001")},
                                              {QStringLiteral("nnumconsec"), m.consecutive},
                                              {QStringLiteral("ctipomovim"), QStringLiteral("01")},
                                              {QStringLiteral("dfechamovi"), m.day.startOfDay()},
                                              {QStringLiteral("nmontomovi"), dec(m.amount)}});
    auto* list = openedBy("Command15", "defrestapr");
    ASSERT_NE(list, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("Estado de cuenta productos"));
    EXPECT_EQ(column(list->rows(), "nnumconsec"), (QStringList{"1", "2"}));
    // The label joins the id, the product's code and its description. The description itself ends
    // in the code, which is why 0001 appears twice.
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("lblAsociado"))->text(), "1-0101-0001 - 0001 Ahorro 0001");
    saveScreenshot(list, QStringLiteral("defrestapr"));
    closeByKeys(list);
}

// Drives the editor as a user does, first with an empty text and then with a real one, and reads
// the new note back from the table to check each stored column.
TEST_P(InquiryScreenTest, TheMessageEditorAddsTypedNotesUnderTheNextConsecutive) {
    insert(QStringLiteral("crtipaccge"), {{QStringLiteral("ccodtipacc"), QStringLiteral("01")},
                                          {QStringLiteral("cdescripci"), QStringLiteral("Cobro")}});
    // A consecutive that is not a number is left aside when numbering.
    for (const char* n : {"7", "A1"})
        insert(QStringLiteral("dedenotaso"), {{QStringLiteral("cidasociad"), QStringLiteral("1-0101-0001")},
                                              {QStringLiteral("cconsmensa"), QString::fromLatin1(n)},
                                              {QStringLiteral("ccodtipacc"), QStringLiteral("01")},
                                              {QStringLiteral("dfechacrea"), QDate(2024, 1, 5).startOfDay()},
                                              {QStringLiteral("cdetallege"), QStringLiteral("Anterior")}});
    ASSERT_NE(menulaunch::option(QStringLiteral("asfpnotas1"), registerMembersScreens), nullptr);
    auto screen = openWith({});
    ASSERT_TRUE(started);
    screen->acceptSearch(QStringLiteral("1-0101-0001"), QStringLiteral("SOLIS VEGA ANA MARIA"));
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("Command8")), Qt::LeftButton);
    inquiry::views::asfpnotas1* editor = nullptr;
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (auto* m = qobject_cast<inquiry::views::asfpnotas1*>(w)) editor = m;
    ASSERT_NE(editor, nullptr) << dialogs.texts().join(u'|').toStdString();
    // Both earlier notes are listed, the one numbered A1 included: it is passed over only when the
    // next number is worked out.
    EXPECT_EQ(editor->notes().rowCount(), 2);
    QApplication::setActiveWindow(editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    auto* box = editor->findChild<QLineEdit*>(QStringLiteral("txtMensaje"));
    // The message box must have the focus on opening, so that typing can start at once.
    ASSERT_EQ(QApplication::focusWidget(), box);

    // Enter on an empty text is refused and writes nothing.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList{"Digite el texto del mensaje"});
    dialogs.clear();
    // The apostrophe and the semicolon have a meaning in SQL, so this text shows whether a note is
    // stored exactly as typed. It is compared whole further down.
    QTest::keyClicks(box, QStringLiteral("Llamar el lunes; O'Neil"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(box->text().isEmpty());
    Cursor added;
    // The earlier notes share the text 'Anterior', so leaving it out of the query returns just the
    // note added here.
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cconsmensa, ccodtipacc, cdetallege, dfechavenc FROM dedenotaso"
                                           " WHERE cidasociad = ? AND cdetallege <> 'Anterior'"),
                            {QStringLiteral("1-0101-0001")}, &added));
    ASSERT_EQ(added.rowCount(), 1);
    // The highest numeric consecutive is 7, so the new note gets 7 + 1 = 8, with A1 playing no
    // part.
    EXPECT_EQ(added.value(0, "cconsmensa").toString().trimmed(), "8");
    EXPECT_EQ(added.value(0, "ccodtipacc").toString().trimmed(), "01");
    EXPECT_EQ(added.value(0, "cdetallege").toString(), "Llamar el lunes; O'Neil");
    // No expiry was typed, so the column stays null, which the notes screen treats as in force.
    EXPECT_TRUE(added.value(0, "dfechavenc").isNull());
    EXPECT_EQ(editor->notes().rowCount(), 3) << "the list shows the new note";
    saveScreenshot(editor, QStringLiteral("asfpnotas1"));
    editor->close();
}

// The refusal must hold on both ways to a member: chosen in the search, where the search stays
// open, and given as an argument, where the screen remains hidden.
TEST_P(InquiryScreenTest, ConfidentialMemberIsRefusedAtTheSearchAndWhenGivenById) {
    client("003501");
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET casoconfid = 'S' WHERE cidasociad = '1-0101-0001'")));
    auto screen = openWith({});
    ASSERT_TRUE(started);
    // Called directly in place of typing and pressing Enter, which the first test covers. The
    // refusal has to come from acceptSearch itself.
    screen->acceptSearch(QStringLiteral("1-0101-0001"), QStringLiteral("SOLIS"));
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(screen->searchForm()->isVisible());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("El asociado es un caso confidencial")));
    screen->close();

    dialogs.clear();
    auto direct = openWith({QStringLiteral("S"), QStringLiteral("1-0101-0001")});
    // The launch counts as started although the member is refused, so started says that the screen
    // could open and not that anybody is shown.
    ASSERT_TRUE(started);
    EXPECT_FALSE(direct->isVisible());
    // An empty box shows that the refusal comes before any of the member's data is put on the
    // screen.
    EXPECT_EQ(text(direct.get(), "txtcidasociad"), "");
    EXPECT_EQ(dialogs.count(), 1);
}

// The first argument N brings up the login form in place of the search. The failed attempts and
// the good one run on the same form, so the test also shows that a failure leaves it usable.
TEST_P(InquiryScreenTest, LoginByKeysWrongKeyUnknownIdThenTheRightOne) {
    auto screen = openWith({QStringLiteral("N"), QString()});
    ASSERT_TRUE(started);
    frmingreso* login = screen->loginForm();
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->windowTitle(), "Control de ingreso");
    EXPECT_EQ(login->keyBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbc_quienllamo")).toString(), "2");
    QApplication::setActiveWindow(login);
    ASSERT_TRUE(QTest::qWaitForWindowActive(login));
    saveScreenshot(login, QStringLiteral("frmingreso"));

    // The first pair is a known id with a wrong key, the second an unknown id with another
    // member's right key. Both must give the same message, so the answer does not reveal which
    // half was wrong.
    struct Attempt {
        const char* id;
        const char* key;
    } wrong[] = {{"2-0202-0002", "sol-9999"}, {"9-9999-9999", "luna-1234"}};
    for (const Attempt& a : wrong) {
        SCOPED_TRACE(a.id);
        dialogs.clear();
        login->idBox()->clear();
        login->keyBox()->clear();
        type(login->idBox(), QString::fromLatin1(a.id));   // Tab to the key box
        QTest::keyClicks(login->keyBox(), QString::fromLatin1(a.key));
        QTest::keyClick(login->keyBox(), Qt::Key_Return);
        EXPECT_EQ(dialogs.texts(), QStringList{"La identificaión o la clave esta erronea"});
        EXPECT_TRUE(login->isVisible());
        EXPECT_FALSE(screen->isVisible());
    }
    login->idBox()->clear();
    login->keyBox()->clear();
    // One wrong key was already typed for this id above, which is under the five that lock it, so
    // the right key still gets in.
    type(login->idBox(), QStringLiteral("2-0202-0002"));
    QTest::keyClicks(login->keyBox(), QStringLiteral("luna-1234"));
    QTest::keyClick(login->keyBox(), Qt::Key_Return);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(text(screen.get(), "txtcnombreaso"), "MORA ROJAS LUIS");

    // Back to an empty login form.
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(login->idBox()->text().isEmpty());
    EXPECT_TRUE(login->keyBox()->text().isEmpty());
    // After the return both boxes must accept typing again, ready for the next member.
    EXPECT_TRUE(login->idBox()->isEnabled() && login->keyBox()->isEnabled());
    // The two failed attempts leave no line under this code; only the inquiry that was really
    // shown is recorded.
    EXPECT_EQ(auditLines("4"), "2-0202-0002/asfpconaso");
    // No typed key anywhere in the database.
    const QString all = testdb::snapshot(conn());
    EXPECT_FALSE(all.contains(QStringLiteral("sol-9999")));
    EXPECT_FALSE(all.contains(QStringLiteral("luna-1234")));
}

// Five wrong keys typed for a member: the fifth and every try after it, the right key
// included, tell the cashier the id is locked, and the member is not shown.
TEST_P(InquiryScreenTest, FiveWrongKeysLockTheIdAtTheLoginForm) {
    auto screen = openWith({QStringLiteral("N"), QString()});
    ASSERT_TRUE(started);
    frmingreso* login = screen->loginForm();
    QApplication::setActiveWindow(login);
    ASSERT_TRUE(QTest::qWaitForWindowActive(login));
    const QString wrong = QStringLiteral("La identificaión o la clave esta erronea");
    const QString locked = QString::fromUtf8("Esta identificación quedó bloqueada por 15 minutos tras 5 claves erróneas"
                                             " seguidas. Intente de nuevo cuando termine el bloqueo.");
    // Each attempt carries the exact message expected, so the change must fall on the fifth key:
    // four wrong keys get the ordinary message, sol-5 already reports the lock, and luna-1234 is
    // refused although it is right.
    struct Attempt {
        const char* key;
        QString shown;
    } attempts[] = {{"sol-1", wrong}, {"sol-2", wrong}, {"sol-3", wrong}, {"sol-4", wrong},
                    {"sol-5", locked}, {"luna-1234", locked}};
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.key);
        dialogs.clear();
        login->idBox()->clear();
        login->keyBox()->clear();
        type(login->idBox(), QStringLiteral("2-0202-0002"));
        QTest::keyClicks(login->keyBox(), QString::fromLatin1(a.key));
        QTest::keyClick(login->keyBox(), Qt::Key_Return);
        EXPECT_EQ(dialogs.texts(), QStringList{a.shown});
        EXPECT_TRUE(login->isVisible());
        EXPECT_FALSE(screen->isVisible());
    }
}

// The caller window steps aside while the inquiry is open and comes back after the return. The
// search is never put in front, because the member arrives as an argument.
TEST_P(InquiryScreenTest, OpenedForAMemberByACallerWindow) {
    QWidget caller;
    caller.show();
    {
        // S with an id loads that member directly. The third argument is N here; the quick mode
        // test passes S in that place and gets the calculator instead.
        auto screen = openWith({QStringLiteral("S"), QStringLiteral("1-0101-0001"), QStringLiteral("N"), QStringLiteral("x")}, &caller);
        ASSERT_TRUE(started);
        EXPECT_TRUE(caller.isMinimized());
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(screen->searchForm()->isVisible());
        EXPECT_EQ(text(screen.get(), "txtcidasociad"), "1-0101-0001");
        EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbc_quienllamo")).toString(), "3");
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        // Lets whatever the return has queued run before the caller's state and the public
        // variables are checked.
        QApplication::processEvents();
        EXPECT_EQ(auditLines("4"), "1-0101-0001/asfpconaso");
        EXPECT_FALSE(caller.isMinimized());
        // The screen's public variables went with it.
        EXPECT_FALSE(PublicVariables::isDeclared(QStringLiteral("vlcc_asociado")));
    }
}

// S as the third argument with an empty id leaves only the plan form visible. The start succeeds
// without a dialog, and the inquiry stays hidden although openWith calls show on it.
TEST_P(InquiryScreenTest, QuickModeShowsTheCalculatorAlone) {
    auto screen = openWith({QStringLiteral("S"), QString(), QStringLiteral("S")});
    EXPECT_TRUE(started);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(screen->searchForm()->isVisible());
    EXPECT_TRUE(screen->planForm()->isVisible());
}

TEST_P(InquiryScreenTest, AnUnreadableCreditParameterRowRefusesToOpen) {
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crparametr")));
    // The returned screen is dropped at once; the outcome is read from started and the recorded
    // dialogs, which belong to the fixture.
    openWith({});
    EXPECT_FALSE(started);
    EXPECT_EQ(dialogs.texts(), QStringList{"No hay parámetros de crédito registrados; la consulta no puede abrirse."});
}

// Seven inquiries are logged under users U1 to U7, followed by two lines that must not appear.
// Each user name marks its line, so the joined names show both the choice and the order.
TEST_P(InquiryScreenTest, TheLogShowsTheFiveNewestInquiriesOfThisScreen) {
    auto& g = globalsForUpdate();
    for (int i = 1; i <= 7; ++i) {
        g.vpbc_codusuario = QStringLiteral("U%1").arg(i);
        ASSERT_TRUE(pro_bitacora(QString(), QStringLiteral("consulta %1").arg(i), audit::kMemberInquiry,
                                 i == 3 ? QStringLiteral("ASFPCONASO") : QStringLiteral("asfpconaso"), QStringLiteral("1-0101-0001")));
    }
    // The lines written as ANA are the newest of all, one for another screen and one for another
    // action. If either filter failed, ANA would appear at the head of the list.
    g.vpbc_codusuario = QStringLiteral("ANA");
    pro_bitacora(QString(), QStringLiteral("otra pantalla"), audit::kMemberInquiry, QStringLiteral("cafpcajero"), QStringLiteral("1-0101-0001"));
    pro_bitacora(QString(), QStringLiteral("otra accion"), audit::kPrint, QStringLiteral("asfpconaso"), QStringLiteral("1-0101-0001"));

    auto screen = openWith({QStringLiteral("S"), QStringLiteral("1-0101-0001")});
    ASSERT_TRUE(started);
    // The log form carries one title before it is shown and another after showInquiryLog, so both
    // are checked on their own side of that call.
    EXPECT_EQ(screen->logForm()->windowTitle(), "Ultimas consultas al estado de Cuenta");
    screen->showInquiryLog();
    FRMBITACOR* log = screen->logForm();
    EXPECT_TRUE(log->isVisible());
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_EQ(log->windowTitle(), "Bitácora de Consultas");
    // The cursor beneath the grid's model, which gives the fields by name and not by column
    // position.
    const Cursor* rows = log->grid()->rows()->source();
    ASSERT_TRUE(rows);
    QStringList users;
    for (int r = 0; r < rows->rowCount(); ++r) users << rows->value(r, QStringLiteral("usuario")).toString();
    // Seconds apart or not, the newest first; another screen's line and another action left out.
    EXPECT_EQ(users.join(u','), "U7,U6,U5,U4,U3");
    saveScreenshot(log, QStringLiteral("FRMBITACOR"));
    QTest::mouseClick(log->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    EXPECT_FALSE(log->isVisible());
    EXPECT_TRUE(screen->isEnabled());

    // A member never inquired: an empty log.
    EXPECT_EQ(screen->met_traebitacora(QStringLiteral("2-0202-0002")), 1);
    EXPECT_EQ(log->grid()->rows()->source()->rowCount(), 0);
}

// Goes from a member who signed to one who did not and back, so that starting, stopping and
// starting again are all seen on the same timer. The last part closes the screen while the timer
// is running.
TEST_P(InquiryScreenTest, TheSignatureBlinksOnlyForAMemberWhoSignedAndStopsAtTheNextAndAtClose) {
    client("027201");
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cfirmletra = 'S' WHERE cidasociad = '1-0101-0001'")));
    auto screen = openWith({});
    ASSERT_TRUE(started);
    // The name is left empty, so the id alone has to be enough to load the member.
    screen->acceptSearch(QStringLiteral("1-0101-0001"), QString());
    auto* warning = screen->findChild<QLabel*>(QStringLiteral("lblFirmaContr"));
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(screen->timerFirma()->isActive());
    EXPECT_EQ(screen->timerFirma()->interval(), 750);
    // With an interval of 750 ms, 800 ms covers the first tick and ends well before the second at
    // 1500 ms, so the colour seen is the one the first tick sets.
    QTest::qWait(800);   // one tick: red first
    EXPECT_EQ(warning->styleSheet(), "color: red;");
    screen->met_regresar();
    screen->acceptSearch(QStringLiteral("2-0202-0002"), QString());
    // Loading a member without the signature mark must stop the timer as well as hide the label,
    // or the blinking would carry on for the wrong member.
    EXPECT_FALSE(screen->timerFirma()->isActive());
    EXPECT_FALSE(warning->isVisible());
    screen->met_regresar();
    screen->acceptSearch(QStringLiteral("1-0101-0001"), QString());
    EXPECT_TRUE(screen->timerFirma()->isActive());
    // Closing does not destroy the object, which the unique_ptr still holds, so the timer can be
    // examined afterwards and must have been stopped by the close itself.
    screen->close();
    EXPECT_FALSE(screen->timerFirma()->isActive());
}

VELNOR_DB_TEST_SUITE(InquiryScreenTest);

}  // namespace
// TEST_P cases run only for a suite that is instantiated by name, so the derived fixture needs its
// own line besides the one for its base.
VELNOR_DB_TEST_SUITE(InquiryListsTest);
