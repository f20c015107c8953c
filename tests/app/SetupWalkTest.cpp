// A new installation set up through its screens alone. From an empty database, as the
// administrator of the first run, every option of the menu tree is opened with Enter on
// its entry. Where a screen refuses, its message names what it lacks; the walk creates
// that through the screen that keeps it, with real keys and clicks, in the order the
// messages ask, and opens the refusing screen again, until every screen opens or the
// one piece the walk does not set up yet is named. Then a desk's accepted bank is saved
// over the bank of the system the walk set up. A second walk lays a member out as the
// README says and resigns him through the resignation screen; a third gives him a savings
// product typed into the product screen and brings him to the liquidation screen; a fourth
// types the books in and exports the analytic ledger. The walks on from the cashier's day
// are in SetupWalkDeskTest.cpp.
#include "SetupWalk.h"

namespace {

using namespace setupwalk;

// The fiscal-closing entries open only in the fiscal year's closing month, the budget's
// monthly closing only where the budget is closed month by month and its yearly closing
// only once the fiscal year was closed: rules of the calendar, not something to set up.
bool refusedByTheCalendar(const Visit& v) {
    return (v.screen == QLatin1String("cofpasicie") && v.messages.size() == 1
            && v.messages.first().startsWith(QStringLiteral("No puede ingresar a la opción - No se encuentra en el mes de Cierre Fiscal")))
        || (v.screen == QLatin1String("prfpciemes")
            && v.messages == QStringList{QStringLiteral("El presupuesto no esta definido para relizar cierres mensuales")})
        || (v.screen == QLatin1String("prfpciepre")
            && v.messages == QStringList{QStringLiteral("El sistema no se encuentra en el mes definido para generar el cierre anual del presupuesto")});
}

// The credit parameters, once their concepts, movement types and collection actions are
// set up, still need a savings product; the action types they list have no screen.
const QStringList kProductsMissing = {QStringLiteral("No existen tipos de acciones"),
                                      QStringLiteral("No fue posible consultar la tabla de los productos")};

// The credit availability shows the member on the inquiry, the family report the member
// it is opened for: from the menu they always refuse.
bool refusedWithoutTheInquiry(const Visit& v) {
    return (v.screen == QLatin1String("asfpdispon") &&
            v.messages == QStringList{QString::fromUtf8("El disponible de créditos se consulta desde la consulta de asociados, con un asociado en pantalla.")}) ||
           (v.screen == QLatin1String("asfrfamibe") &&
            v.messages == QStringList{QString::fromUtf8("El reporte de familiares y beneficiarios se emite para un asociado: ábralo desde la consulta de asociados.")});
}

// The sign-in to a desk offers the free desks assigned to the user, and a desk assigned to
// a cashier takes the cashier's screen and the desk's screen together: the walk does not
// set one up yet.
bool refusedForNoDesk(const Visit& v) {
    return v.screen == QLatin1String("cafpentrar") && v.messages.size() == 1 &&
           v.messages.first().startsWith(QStringLiteral("En este momento no existen cajas desocupadas"));
}

// The investment notes, the report of bank documents, the bank books, the payment requests, their
// authorisation and the bank balances report need a bank account (one that works with temporary investments for the
// notes), the cheque issue cheques of one: the walk does not create one through the bank-account screen yet.
bool refusedForNoBankAccount(const Visit& v) {
    return (v.screen == QLatin1String("bafpmovtra") &&
            v.messages == QStringList{QStringLiteral("No existen cuentas que trabajen con saldos de inversiones temporales")}) ||
           ((v.screen == QLatin1String("bafrcompro") || v.screen == QLatin1String("bafrlibros")) &&
            v.messages == QStringList{QStringLiteral("No existen cuentas bancarias que pueda consultar.")}) ||
           (v.screen == QLatin1String("bafpordene") &&
            v.messages == QStringList{QStringLiteral("No posee Cuentas que permitan ingresar ordenes")}) ||
           (v.screen == QLatin1String("bafporden") && v.messages.size() == 1 &&
            v.messages.first().startsWith(QStringLiteral("No se encuentra definida la cuenta predeterminada"))) ||
           (v.screen == QLatin1String("bafpemicks") &&
            v.messages == QStringList{QStringLiteral("No existen cheques para imprimir")}) ||
           (v.screen == QLatin1String("bafremiban") &&
            v.messages == QStringList{QStringLiteral("No se seleccionaron instituciones bancarias")});
}

// The resignation needs a labour condition of leaving, which the walk does not type in
// (the reasons of leaving come with every database); the resignation letters need a
// resigned member, whom only a resignation makes.
bool refusedBeforeAnyExit(const Visit& v) {
    return (v.screen == QLatin1String("asfprenunc") &&
            v.messages == QStringList{QString::fromUtf8("No existen condiciones para la liquidación")}) ||
           (v.screen == QLatin1String("asfrcatren") &&
            v.messages == QStringList{QStringLiteral("No hay ningun  Asociado  con Status de Renuncias")});
}

TEST_P(SetupWalkTest, EveryScreenOpensOnceWhatItsMessageAsksIsSetUp) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    QStringList setUp;   // the screens used to set up, in order
    const QList<Visit> first = walk();
    ASSERT_FALSE(first.isEmpty());
    for (const Visit& refused : first) {
        if (refused.opened || refusedByTheCalendar(refused) || refusedForNoDesk(refused) || refusedWithoutTheInquiry(refused) ||
            refusedForNoBankAccount(refused) || refusedBeforeAnyExit(refused))
            continue;
        SCOPED_TRACE(refused.screen.toStdString());
        Visit again = refused;
        // Each message names one missing piece: set it up and open the screen again.
        for (int round = 0; round < 8 && !again.opened; ++round) {
            const SetUpStep* step = stepFor(again.messages);
            if (!step) break;
            const QString by = QString::fromLatin1(step->screen);
            if (!setUp.contains(by)) {   // one set-up may serve several screens
                QWidget* s = screenReady(by);
                if (!s) GTEST_SKIP() << "the platform gives no window the focus";
                step->fill(*this, s);
                saved(s, QString::fromLatin1(step->check));
                setUp << by;
            }
            const QStringList before = again.messages;
            again = open(refused.screen);
            closeScreens();
            if (!again.opened && again.messages == before) break;   // the set-up did not serve
        }
        if (again.opened) continue;
        // What is still missing is a savings product, which the walk does not create
        // through the product screen yet (the notice on the action types comes first).
        EXPECT_EQ(refused.screen, "crfpparame") << again.messages.join(u'|').toStdString();
        EXPECT_EQ(again.messages, kProductsMissing);
        RecordProperty("out_of_reach", refused.screen.toStdString());
    }
    EXPECT_EQ(setUp, QStringList({"cofpmoneda", "cofpclasie", "crfpconcep", "crfplocali", "cafpaboxco", "defptipmov",
                                  "crfpgescob", "asfpinstra", "bafpbancos"}));

    // The second walk: every screen opens but the one named above.
    for (const Visit& v : walk()) {
        SCOPED_TRACE(v.screen.toStdString());
        if (v.opened || refusedByTheCalendar(v) || refusedForNoDesk(v) || refusedWithoutTheInquiry(v) ||
            refusedForNoBankAccount(v) || refusedBeforeAnyExit(v))
            continue;
        EXPECT_EQ(v.screen, "crfpparame") << v.messages.join(u'|').toStdString();
        EXPECT_EQ(v.messages, kProductsMissing);
    }
    EXPECT_EQ(globals().vpbn_conexionqx, &conn());

    // A desk's accepted bank, related to the bank of the system saved above.
    QWidget* desk = screenReady(QStringLiteral("cafpinsban"));
    if (!desk) GTEST_SKIP() << "the platform gives no window the focus";
    press(desk, G::New);
    type(desk, "txtccodibanca", QStringLiteral("1"));
    type(desk, "txtcnombbanca", QStringLiteral("Banco Nacional"));
    type(desk, "txtnmontomaxi", QStringLiteral("5000"));
    pick(desk, "cmbbanco", 1);   // after "No relacionado"
    saved(desk, QStringLiteral("SELECT COUNT(*) FROM cainstbanc WHERE ccodibanca = '0001' AND cbancorefe = '0001'"));
}

// A member laid out as the README says resigns through the screens alone: the employer,
// the member conditions and the labour conditions (one of them "Sale de la Entidad") typed
// into their screens; the work place and the member row put in as the organisation's own
// means would (the README names their columns); the reason of leaving is the one every
// new database has. The resignation screen opens from the menu, takes the member with
// keys, and its process marks him resigned with the voucher printed.
TEST_P(SetupWalkTest, AMemberLaidOutAsTheReadmeSaysResigns) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    layOutAMember();
    if (IsSkipped() || HasFatalFailure()) return;
    resignTheMember();
}

// The resigned member comes to the liquidation screen with a savings product typed into
// the product screen and given to him through the member's products: the screen shows
// him resigned and inactive; an instance nothing was ever deposited to has no balance to
// liquidate, so the list stays empty and the projection refuses, writing nothing.
TEST_P(SetupWalkTest, TheResignedMemberComesToTheLiquidation) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    layOutAMember();
    if (IsSkipped() || HasFatalFailure()) return;
    resignTheMember();
    if (IsSkipped() || HasFatalFailure()) return;
    closer.stop();   // the product screen is a modal window the user fills
    aSavingsProductForTheMember();
    if (IsSkipped() || HasFatalFailure()) return;
    QWidget* s = screenReady(QStringLiteral("asfpliqaso"));
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    dialogs.clear();
    type(s, "txtcidasociad", QStringLiteral("101"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))->text().trimmed(), QString::fromUtf8("Luis Mora Solís"));
    EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("txtcondicion"))->text().trimmed(), QStringLiteral("Renunciado"));
    auto* products = s->findChild<QTableView*>(QStringLiteral("grdproductos"));
    ASSERT_TRUE(products);
    EXPECT_EQ(products->model()->rowCount(), 0);
    click(s->findChild<QPushButton*>(QStringLiteral("cmdproyeccion")));
    runEvents(10);
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8("No existen datos para ser procesados el proceso no será realizado.")});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = '101'")).toString(), QStringLiteral("R"));
    closeScreens();
    EXPECT_FALSE(conn().inTransaction());
}

// The books of a new installation typed through the screens: an entry type of the
// entry editor beside the walk's one, the assets' range (from the level-1 account "1", so
// that the level-1 account lies in it), the cash and bank accounts under their parents,
// and an entry from the bank to the cash typed into the entry editor and posted there.
// The analytic ledger then exports the cash account's month: on a desktop without a
// spreadsheet application the workbook is kept in the print folder, which on a new
// database is the user's documents folder.
TEST_P(SetupWalkTest, TheAnalyticLedgersWorkbookIsKeptInThePrintFolder) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    closer.stop();   // the chart and the entry editor are modal windows the user fills
    const TemporaryHome home;
    ASSERT_TRUE(home.made);
    booksTypedIn();
    if (IsSkipped() || HasFatalFailure()) return;

    QWidget* l = screenReady(QStringLiteral("cofranalit"));
    if (!l) GTEST_SKIP() << "the platform gives no window the focus";
    type(l, "txtcuenta1", QStringLiteral("11010101"));
    click(l->findChild<QWidget*>(QStringLiteral("chkexportarexcel")));
    dialogs.clear();
    click(l->findChild<QWidget*>(QStringLiteral("Botonimpresora1")));
    const QStringList kept = QDir(home.documents()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(kept.first(), QString::fromUtf8("Analítico de Cuentas.xlsx")) << "named by the option";
    const QString path = QDir(home.documents()).filePath(kept.first());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("El libro se escribió en ") + QDir::toNativeSeparators(path) +
                                           QStringLiteral(", pero no hay una aplicación de hojas de cálculo que lo abra.")});
    const auto sheet = xlsxread::read(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    bool entryShown = false;
    for (const auto& cell : sheet.cells) entryShown = entryShown || cell.value.contains(QStringLiteral("Traslado a caja"));
    EXPECT_TRUE(entryShown);
    closeScreens();
    EXPECT_FALSE(conn().inTransaction());
}

VELNOR_DB_TEST_SUITE(SetupWalkTest);

}  // namespace
