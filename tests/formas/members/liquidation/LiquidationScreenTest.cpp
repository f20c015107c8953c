// The liquidation screen asfpliqaso opened from the members' menu and driven with keys:
// every refusal of its opening, the grids' captions, pictures and edit rules, the
// installation's caption and notice, the projection summary in place of the main form,
// the guarantor list over it, and the context released on closing.
#include "LiquidationScreenFixture.h"
#include "ScreenTestHelpers.h"

#include "TestDb.h"

// Each case changes the database inside a transaction that is undone after it; the
// launcher is told no transaction is open.
TEST_P(LiquidationScreenTest, EveryRefusalKeepsTheScreenClosedAndTheDatabaseAsItWas) {
    // One refusal: the client code set for the launch, the change made beforehand and the dialog
    // expected. An empty text means the launch must fail without a dialog, and title and icon are
    // then not compared. The icon defaults to Stop, so only the client 0094 case gives its own.
    struct Case {
        const char* name;
        const char* client;
        // May be empty, as for client 0094 or client 0272 without a PDF folder, where the data as
        // it stands already leads to the refusal; the loop tests it before calling.
        std::function<void(ForwardingConnection&)> prepare;
        QString text, title;
        Dialogs::Icon icon = Dialogs::Icon::Stop;
    };
    ASSERT_TRUE(option());
    const QString caption = QStringLiteral("Liquidación de Asociados");
    const QString system = QStringLiteral("Mensaje del sistema");
    // Builds a prepare step that arms the forwarding connection with a statement pattern.
    // passFirst tells apart two reads with the same text: the pattern on asparamete gives the
    // general parameters' refusal with 0 and, for client 0272, the later refusal of its own check
    // with 1.
    auto failing = [](const char* pattern, int passFirst = 0) {
        // Captured by copy because the returned closure is stored in the table and runs after this
        // call has ended; the pattern pointer stays valid since the callers pass string literals.
        return [pattern, passFirst](ForwardingConnection& f) {
            // The text is a regular expression, which is why the cases escape the star of a
            // SELECT; left bare it would repeat the blank before it and the pattern would miss the
            // statement.
            f.failing = QRegularExpression(QString::fromLatin1(pattern));
            f.passFirst = passFirst;
        };
    };
    // The failing cases recognise a read by a piece of its SQL. When a statement of the opening is
    // reworded, its pattern has to follow, or the read succeeds and the case no longer reaches its
    // refusal.
    const std::vector<Case> cases = {
        {"the restricted-accounts read fails: nothing said", "", failing("FROM bactasusua LIMIT"), {}, {}},
        {"the bank accounts cannot be read", "", failing("FROM bactasbanc a"),
         QStringLiteral("Se produjo una inconsistencia al seleccionar las cuentas bancarias"), QStringLiteral("Mensaje")},
        {"the member parameters cannot be read", "", failing("SELECT \\* FROM asparamete"),
         QStringLiteral("No se pudo leer la tabla de parámetros generales de clientes/asociados"), system},
        {"no member parameters row: refused, not only warned", "",
         [this](ForwardingConnection&) { ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM asparamete"))); },
         LiquidationOpening::parametersMissingMessage(), system},
        {"the transit-account parameter cannot be read", "", failing("SELECT cliqcuentr"),
         QStringLiteral("Inconsistencia al consulta el parametro liquidacion contra cuenta transitoria"), QStringLiteral("Mensaje")},
        {"the local currency cannot be read", "", failing("FROM coparametr"), QStringLiteral("No esta definida la moneda local del sistema"),
         system},
        {"the movement types cannot be read", "", failing("FROM detipmovim"),
         QStringLiteral("No existe el tipo de movimiento para el sobrante de productos"), caption},
        {"client 0272: its parameters cannot be read", "0272", failing("SELECT \\* FROM asparamete", 1),
         QStringLiteral("Problemas al verificar información en los Parámetros de Asociados"), caption},
        {"client 0272: no PDF folder", "0272", {},
         QStringLiteral("No existe la ruta de salida para guardar los archivos PDF \nen los parámetros de asociados. El proceso será cancelado"),
         QStringLiteral("Mensaje del Sistema")},
        {"client 999: the term parameter cannot be read", "999", failing("SELECT cajuplazca"),
         QStringLiteral("Inconsistencia al consultar el parámetro"), system},
        {"client 0094: the other screen is not available", "0094", {}, ScreenHost::unavailableMessage(caption), system,
         Dialogs::Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client(c.client);
        // Begun on the real connection, beneath the wrapper, so the rollback that ends the round
        // also undoes what prepare changed, such as the deleted asparamete row.
        ASSERT_TRUE(conn().begin());
        ForwardingConnection f(conn());
        f.openTransactions = 0;
        if (c.prepare) c.prepare(f);
        // Taken after prepare, so a case's own change belongs to the baseline and only what the
        // launch writes can make the two snapshots differ.
        const QString prepared = testdb::snapshot(conn());
        // From here the launch reads through the wrapper; the test's own statements keep using
        // conn() and are not touched by the failing pattern.
        globalsForUpdate().vpbn_conexionqx = &f;
        dialogs.clear();
        EXPECT_EQ(launch(), nullptr);
        EXPECT_TRUE(ScreenHost::instance().openScreens().isEmpty());
        // A silent refusal is checked by the absence of dialogs; the others must show exactly one,
        // so a second message after the first would also fail the case.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        } else {
            // Fatal on purpose: front() on an empty list would be undefined.
            ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(dialogs.shown().front().message.text, c.text);
            EXPECT_EQ(dialogs.shown().front().message.title, c.title);
            EXPECT_EQ(dialogs.shown().front().message.icon, c.icon);
        }
        // The wrapper is a local of this round, so the global pointer goes back to the real
        // connection before the wrapper is destroyed.
        globalsForUpdate().vpbn_conexionqx = &conn();
        // The launcher's own line for the option opened aside, the opening wrote nothing.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gebitacora WHERE caccioneje = '6' AND cformasist = 'asfpliqaso'")));
        EXPECT_EQ(testdb::snapshot(conn()), prepared) << "the opening wrote nothing";
        closeAllScreens();
        // The fixture's pointer is cleared with the screens, so the next round starts without one
        // from this round.
        screen = nullptr;
        ASSERT_TRUE(conn().rollback());
    }
}

TEST_P(LiquidationScreenTest, GridsShowTheirCaptionsPicturesAndEditRules) {
    ASSERT_TRUE(launch());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Liquidación de Asociados"));
    EXPECT_TRUE(screen->windowFlags() & Qt::WindowStaysOnBottomHint);
    EXPECT_TRUE(get<txttexcarc>(screen, "txtcidasociad")->isEnabled());
    // The button becomes usable through a loaded member; the member box tests below check it both
    // after an accepted id and after a refused one.
    EXPECT_FALSE(get<QPushButton>(screen, "cmdproyeccion")->isEnabled()) << "until a member is loaded";
    EXPECT_FALSE(get<QLabel>(screen, "lblcIntCorLiq")->isVisible());

    LiquidationGridView* products = grid("grdproductos");
    // The order counts as well as the words: the cell checks below address columns by position,
    // such as 1 for "Fecha_ini" and 4 for "Saldo".
    EXPECT_EQ(headers(products), (QStringList{"Apli", "Fecha_ini", "Detalle", "Código", "Saldo", "Interes", "Cuota", "Pago",
                                              "Ult_Pago", "Ope."}));
    EXPECT_EQ(products->toolTip(), QStringLiteral("SOLO SE MOSTRARAN PRODUCTOS NO BLOQUEADOS EN TRANSACCIONES"));
    EXPECT_EQ(products->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(headers(grid("grdcarxpro")), (QStringList{"Código", "Descripcíon", "Producto", "Porcentaje", "Monto", "Total"}));
    LiquidationGridView* credits = grid("grdcreditos");
    EXPECT_EQ(headers(credits), (QStringList{"Cancela", "Amort.Trans.", "Intereses", "Operación", "Detalle", "Principal", "Saldo",
                                             "Cuota", "Tasa", "Cargos", "Plazo", "Fecha_Ini", "Ult_Pago"}));
    EXPECT_EQ(credits->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(products->model()->rowCount(), 0) << "an empty list shows its captions and no rows";

    // Rows as the loaders will leave them, to edit with keys.
    LiquidationContext* ctx = screen->context();
    // Only the fields the checks read are filled; the others keep their defaults, and the member
    // id stays empty, which the tick at the end relies on.
    LiquidationProduct p;
    p.ccoddeducc = QStringLiteral("0001");
    p.cdesdeducc = QStringLiteral("Ahorro ordinario");
    p.nmtoprinci = Decimal(125000);
    // The first of February tells the two orders apart: day first gives 01/02/2020, month first
    // would give 02/01/2020.
    p.dfechainic02 = QDate(2020, 2, 1);
    ctx->curdededucaso01.append(p);
    ProductCharge charge;
    charge.ccodcargos = QStringLiteral("0007");
    ctx->curdecodcargo01.append(charge);
    LiquidationLoan loan;
    loan.cnumoperac = QStringLiteral("CR00000001");
    loan.nsaldocred = Decimal(40000);
    ctx->curcrprestamo01.append(loan);
    // The same loan twice, because the row pointer needs a second row to move to before the amount
    // typed in the first is written.
    ctx->curcrprestamo01.append(loan);
    // The lists were filled directly in the context, so the grids are told to take up the new rows
    // before any cell is read or typed into.
    screen->refreshGrids();
    EXPECT_EQ(products->rows()->displayText(0, 4), QStringLiteral("125,000.00"));
    EXPECT_EQ(products->rows()->displayText(0, 1), QStringLiteral("01/02/2020"));
    // The helper gives the captions of the columns that accept input, so each comparison also
    // proves that the remaining columns are read-only.
    EXPECT_EQ(editable(products), QStringList{"Apli"});
    EXPECT_EQ(editable(grid("grdcarxpro")), QStringList{"Total"});
    EXPECT_EQ(editable(credits), QStringList{"Cancela"});

    // A charge's "Total" is typed from its first key.
    typeInCell(grid("grdcarxpro"), 0, 5, QStringLiteral("1500"));
    EXPECT_EQ(ctx->curdecodcargo01.at(0).nmontocargo, Decimal(1500));

    // "Cancela" is held in the loan's row until the row pointer leaves it.
    typeInCell(credits, 0, 0, QStringLiteral("250"));
    // at() gives the row as stored and shown() the row with its pending edit: after typing 250 the
    // first still holds zero while the second already holds 250.
    EXPECT_EQ(ctx->curcrprestamo01.at(0).nmtocancel, Decimal());
    EXPECT_EQ(ctx->curcrprestamo01.shown(0).nmtocancel, Decimal(250));
    // Moving down to the second loan is what stores the first; from then on at() gives 250 too.
    pressOnFocus(Qt::Key_Down);
    EXPECT_EQ(ctx->curcrprestamo01.at(0).nmtocancel, Decimal(250));

    // A read-only cell takes no key.
    credits->setCurrentIndex(credits->model()->index(1, 6));
    typeOnFocus(QStringLiteral("9"));
    EXPECT_EQ(ctx->curcrprestamo01.shown(1).nsaldocred, Decimal(40000));

    // "Apli" ticks with the space bar; the mark reaches the product list (and the tick's
    // rule reloads the charges, which this member without an id has none of).
    products->setFocus(Qt::OtherFocusReason);
    products->setCurrentIndex(products->model()->index(0, 0));
    pressOnFocus(Qt::Key_Space);
    // Read with at() and no move to another row: unlike "Cancela", the tick is stored at once.
    EXPECT_EQ(ctx->curdededucaso01.at(0).naplica, 1);
    saveScreenshot(screen, QStringLiteral("asfpliqaso"));
}

TEST_P(LiquidationScreenTest, Client036200ShowsTheInterestNoticeAndTheStarredCaption) {
    // The parameter, the two procedures and the client code all have to be in place before the
    // launch, because the switches are decided while the screen opens.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cIntCorLiq = 'S'")));
    provideAll({"USP_Sel_Asociados_GetParaLiq13404_Filter", "Usp_Sel_Asociados_GetFecCalcInLiq_Filter"});
    client("036200");
    ASSERT_TRUE(launch());
    EXPECT_EQ(screen->context()->switches.prp_cintcorliq, QStringLiteral("S"));
    EXPECT_TRUE(get<QLabel>(screen, "lblcIntCorLiq")->isVisible());
    // Index 2 is the credits grid's "Intereses" column; the star is the sole change to its
    // caption.
    EXPECT_EQ(headers(grid("grdcreditos")).value(2), QStringLiteral("*Intereses"));
}

TEST_P(LiquidationScreenTest, TheSummaryTakesTheMainFormsPlaceAndTheGuarantorListDisablesIt) {
    ASSERT_TRUE(launch());
    // The summary exists as soon as the screen is open, hidden, so its title and columns can be
    // checked before it is shown.
    frmapliliqui* summary = screen->projectionForm();
    EXPECT_EQ(summary->windowTitle(), QStringLiteral("Proyeción de la Liquidación del Asociado"));
    EXPECT_EQ(headers(summary->grid()).size(), 15);
    // Masked, since the header's alignment may carry a vertical flag next to the horizontal one.
    EXPECT_EQ(summary->grid()->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // Called directly to look at the change of forms alone; the checks made when the button is
    // pressed are covered by the projection test further down.
    screen->showProjection();
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(screen->isVisible());
    auto* back = get<QPushButton>(summary, "cmdregresar");
    back->setFocus(Qt::OtherFocusReason);
    // The space bar presses the focused button, so the way back runs through the button's own
    // handler and not through a call to the form.
    QTest::keyClick(back, Qt::Key_Space);
    EXPECT_FALSE(summary->isVisible());
    EXPECT_TRUE(screen->isVisible());

    QApplication::setActiveWindow(screen);
    auto* guarantors = get<QPushButton>(screen, "cmdfianzas");
    guarantors->setFocus(Qt::OtherFocusReason);
    // A member who guarantees nothing: the notice, and the main form stays in use.
    dialogs.clear();
    // No member has been loaded, so the context's id is empty and no guarantee can be found for
    // it.
    QTest::keyClick(guarantors, Qt::Key_Space);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().message.text,
              QStringLiteral("El ") + globals().vpbc_asociado + QStringLiteral(" no esta fiando actualmente"));
    EXPECT_EQ(dialogs.shown().front().message.icon, Dialogs::Icon::Information);
    EXPECT_FALSE(screen->guarantorForm()->isVisible());
    EXPECT_TRUE(screen->isEnabled());

    // Four rows make one guarantee: member 900 owes loan OP-9 of line L9 with a balance of 700,
    // and member 100 stands as its guarantor.
    insert(QStringLiteral("asmaestras"), {{"cidasociad", "900"}, {"cnombrecom", "Deudor"}});
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L9"}, {"cdetalleli", "Consumo"}});
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-9"}, {"cidasociad", "900"}, {"ccodigolin", "L9"}, {"nsaldocred", 700}});
    insert(QStringLiteral("crgarafidu"), {{"cnumoperac", "OP-9"}, {"cidasociad", "100"}});
    // Set straight in the context, without typing the id in the box, since the guarantor list is
    // looked up by this value.
    screen->context()->values.vpbc_cidasociad = QStringLiteral("100");
    QApplication::setActiveWindow(screen);
    guarantors->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(guarantors, Qt::Key_Space);
    frmlistfiador* list = screen->guarantorForm();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Lista de créditos"));
    // The list works over a main form that stays visible but disabled, whereas the summary hides
    // it.
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(headers(list->grid()), (QStringList{"Código", "Deudor", "Operación", "Detalle", "# Fiadores", "Saldo"}));
    auto* close = get<QPushButton>(list, "cmdregresar");
    close->setFocus(Qt::OtherFocusReason);
    // Closing the list must enable the main form again, or the user would be left with a visible
    // screen that takes no input.
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_TRUE(screen->isEnabled());
}

TEST_P(LiquidationScreenTest, ClearingTheMembersBoxesLeavesTheListsAlone) {
    ASSERT_TRUE(launch());
    // One blank product is enough: the check at the end is only that the list still has its row.
    screen->context()->curdededucaso01.append({});
    screen->context()->values.vpbc_cidasociad = QStringLiteral("100");
    auto* id = get<txttexcarc>(screen, "txtcidasociad");
    id->setFocus(Qt::OtherFocusReason);
    typeOnFocus(QStringLiteral("100"));
    get<txttexcarc>(screen, "txtaccion")->setValue(QStringLiteral("AP-7"));
    get<txttexcarc>(screen, "txttotalproducto")->setValue(QStringLiteral("1,500.00"));
    screen->met_limpiacontroles();
    EXPECT_EQ(id->value(), QString());
    // This box is reset to a single blank, not to an empty text, so a comparison with an empty
    // string would fail here.
    EXPECT_EQ(get<txttexcarc>(screen, "txtaccion")->text(), QStringLiteral(" "));
    // The product total held 1,500.00 and must fall back to 0.00; the total boxes are reset to a
    // formatted zero, while the name, condition and state boxes become empty.
    for (const char* total : {"txttotalproducto", "txtcargototal", "txttotalcreditos"})
        EXPECT_EQ(get<txttexcarc>(screen, total)->value(), QStringLiteral("0.00")) << total;
    for (const char* box : {"txtcnombreaso", "txtcondicion", "txtestado"}) EXPECT_TRUE(get<txttexcarc>(screen, box)->value().isEmpty());
    // The method clears boxes only. Code that also wants the product list or the member id gone
    // has to reset them in the context itself.
    EXPECT_EQ(screen->context()->curdededucaso01.size(), 1);
    EXPECT_EQ(screen->context()->values.vpbc_cidasociad, QStringLiteral("100"));
}

TEST_P(LiquidationScreenTest, ClosingReleasesTheContext) {
    ASSERT_TRUE(launch());
    ASSERT_TRUE(screen->context());
    // Guarded pointers turn null when the form is destroyed, so they can be tested after the close
    // without touching freed memory.
    QPointer<asfpliqaso> open(screen);
    QPointer<frmapliliqui> summary(screen->projectionForm());
    auto* exit = get<QPushButton>(screen, "cmdsalirforma");
    exit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(exit, Qt::Key_Space);
    // Either outcome is accepted: the form is already destroyed, or it still waits for its
    // deferred deletion but has let go of the context.
    EXPECT_TRUE(!open || !open->context());
    // Deferred deletions are carried out by an event loop, and the test does not return to one
    // here, so they are delivered by hand before the summary is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(summary.isNull()) << "the group's forms go with it";
    EXPECT_TRUE(ScreenHost::instance().openScreens().isEmpty());
    // The form was closed by its own button, so the fixture's pointer must not be used again.
    screen = nullptr;
}

VELNOR_DB_TEST_SUITE(LiquidationScreenTest);


TEST_P(MemberBoxScreenTest, TheMemberTypedAndLeftWithTab) {
    // The credit line is inserted along with the loan that refers to it by L1, so the loan has its
    // line's details when the member is loaded.
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"cdetalleli", "Vivienda"}, {"nprioridad", 1},
                                          {"ccodmoneda", "CRC"}, {"comiteliqu", "N"}});
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                          {"nsaldocred", 4000}, {"cfrecupago", "01"}});
    ASSERT_TRUE(launch());
    // Leaving the box with Tab depends on real window focus. Without it the test would fail for a
    // reason outside the screen, so it is skipped.
    if (!QTest::qWaitForWindowActive(screen)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* box = get<txttexcarc>(screen, "txtcidasociad");
    auto* projection = get<QPushButton>(screen, "cmdproyeccion");
    typeMember(QStringLiteral("100"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(get<txttexcarc>(screen, "txtcnombreaso")->value(), QStringLiteral("Ana Mora"));
    EXPECT_EQ(get<txttexcarc>(screen, "txtcondicion")->value(), QStringLiteral("Renuncia voluntaria"));
    // The product row comes from the fixture's data; only the loan was added by this test.
    EXPECT_EQ(grid("grdproductos")->model()->rowCount(), 1);
    ASSERT_EQ(grid("grdcreditos")->model()->rowCount(), 1);
    EXPECT_EQ(grid("grdcreditos")->rows()->displayText(0, 3), QStringLiteral("OP-1"));
    EXPECT_TRUE(projection->isEnabled());
    auto* transit = get<checkboxqx>(screen, "chkccaplatran");
    EXPECT_TRUE(transit->isChecked());
    // The mark is displayed for the loaded member but cannot be changed by the user.
    EXPECT_FALSE(transit->isEnabled());
    EXPECT_FALSE(box->hasFocus());
    // Loading a member does not add up balances: the loan of 4,000 is listed, yet the credit total
    // stays at 0.00.
    for (const char* total : {"txttotalproducto", "txtcargototal", "txttotalcreditos", "txtremanente"})
        EXPECT_EQ(get<txttexcarc>(screen, total)->value(), QStringLiteral("0.00")) << total;
    saveScreenshot(screen, QStringLiteral("asfpliqaso_socio"));

    typeMember(QStringLiteral("200"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("El Asociado no existe o no se hizo la renuncia en el sistema ")});
    // The accepted member 100 had enabled the button; a refused id must disable it again, or a
    // projection could be started with no valid member.
    EXPECT_FALSE(projection->isEnabled());

    // The texts are compared as a whole list, so the message of the previous id has to be removed
    // first.
    dialogs.clear();
    typeMember(QStringLiteral("999"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "El proceso de liquidación no podrá cobrar intereses ya que el tipo de planilla se encuentra mal "
                                   "definida.")});
    EXPECT_TRUE(box->hasFocus()) << "a refused id keeps the focus";
}

TEST_P(MemberBoxScreenTest, TheSearchOffersResignedMembersAndLoadsTheChosenOne) {
    ASSERT_TRUE(launch());
    if (!QTest::qWaitForWindowActive(screen)) GTEST_SKIP() << "the platform gives no window the focus";
    ModalScript script;
    QStringList offered;
    // Registered before the key press, because the modal search holds up the press until it is
    // closed and the test could not act on it afterwards.
    script.onModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        for (int r = 0; r < w->rows().rowCount(); ++r) offered << w->rows().value(r, QStringLiteral("cidasociad")).toString();
        auto* list = w->findChild<QTableView*>(QStringLiteral("grdbusqueda"));
        // Rejecting closes the dialog when the grid is not found; otherwise the press would wait
        // for it without end.
        if (!list) return w->reject();
        QApplication::setActiveWindow(w);
        list->setFocus();
        // The position in the collected ids doubles as the grid's row number, so the list must
        // still be in its original order here; it is sorted only after the dialog has closed.
        list->setCurrentIndex(list->model()->index(int(offered.indexOf(QStringLiteral("300"))), 0));
        pressOnFocus(Qt::Key_Return);
    });
    auto* search = get<QPushButton>(screen, "Command1");
    search->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(search, Qt::Key_Space);
    // Sorted because the check is about who is offered, not in which order.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"100", "300"})) << "resigned members only";
    EXPECT_EQ(get<txttexcarc>(screen, "txtcidasociad")->value(), QStringLiteral("300"));
    EXPECT_EQ(get<txttexcarc>(screen, "txtcnombreaso")->value(), QStringLiteral("Eva Ruiz"));
}


TEST_P(MemberBoxScreenTest, TheProjectionPressRefusesOrShowsTheSummary) {
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"cdetalleli", "Vivienda"}, {"nprioridad", 1},
                                          {"ccodmoneda", "CRC"}, {"comiteliqu", "N"}, {"ccrerevolu", "N"}});
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                          {"nsaldocred", 4000}, {"cfrecupago", "01"}});
    ASSERT_TRUE(launch());
    if (!QTest::qWaitForWindowActive(screen)) GTEST_SKIP() << "the platform gives no window the focus";
    typeMember(QStringLiteral("100"));
    ASSERT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    auto* projection = get<QPushButton>(screen, "cmdproyeccion");
    // The window is activated on each press, since a dialog or the other form may have taken the
    // focus in between.
    const auto press = [&] {
        QApplication::setActiveWindow(screen);
        projection->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(projection, Qt::Key_Space);
    };
    // Nothing ticked, nothing to cancel: refused, the main form stays.
    press();
    ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.shown().front().message.text,
              QStringLiteral("No existen datos para ser procesados el proceso no será realizado."));
    EXPECT_EQ(dialogs.shown().front().message.title, QStringLiteral("Mensaje del sistema"));
    EXPECT_EQ(dialogs.shown().front().message.icon, Dialogs::Icon::Stop);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->projectionForm()->isVisible());

    // Products and credits even: the projection runs, writes nothing and shows the loan's line.
    dialogs.clear();
    // Written to the context directly so that both totals are 100 and leave no difference, without
    // ticking products or typing amounts.
    screen->context()->values.vpbn_totalproducto = Decimal(100);
    screen->context()->values.vpbn_totalcreditos = Decimal(100);
    // Every account of the lists in the chart.
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "1010"}});
    for (int i = 0; i < screen->context()->curcrprestamo01.size(); ++i)
        screen->context()->curcrprestamo01.edit(i, [](LiquidationLoan& l) { l.ccuentacon = QStringLiteral("1010"); });
    // Edits of a loan are held until its row is left, so the account set on the last one is stored
    // here before the projection reads the list.
    screen->context()->curcrprestamo01.leaveRow();
    for (int i = 0; i < screen->context()->curdededucaso01.size(); ++i)
        screen->context()->curdededucaso01.edit(i, [](LiquidationProduct& p) {
            p.ccuentacon = QStringLiteral("1010");
            p.ccuentacoi = QStringLiteral("1010");
        });
    // Taken after the test's own insert, so it compares the database just before and just after
    // the press.
    const QString before = testdb::snapshot(conn());
    press();
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    frmapliliqui* summary = screen->projectionForm();
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(screen->isVisible());
    // One loan gives one line, marked "CRE" in its first column.
    ASSERT_EQ(summary->grid()->model()->rowCount(), 1);
    EXPECT_EQ(summary->grid()->rows()->displayText(0, 0), QStringLiteral("CRE"));
    EXPECT_EQ(summary->labelText(0), QStringLiteral("NO"));
    EXPECT_EQ(summary->labelText(6), QStringLiteral("0.00"));
    saveScreenshot(summary, QStringLiteral("frmapliliqui_proyeccion"));
    // "#Cuotas" is a whole number.
    EXPECT_EQ(summary->grid()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("#Cuotas"));
    const QString instalments = summary->grid()->model()->index(0, 6).data().toString();
    // Checked first because an empty text would also contain no decimal point and pass the next
    // line.
    EXPECT_FALSE(instalments.isEmpty());
    EXPECT_FALSE(instalments.contains(u'.')) << instalments.toStdString();
    auto* back = get<QPushButton>(summary, "cmdregresar");
    EXPECT_EQ(back->toolTip(), QStringLiteral("Regresa ala ventana principal"));

    // Back to the main form: products and credits read again, the options disabled, the
    // focus in the member box.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = 1800 WHERE cidasociad = '100'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 3900 WHERE cnumoperac = 'OP-1'")));
    QApplication::setActiveWindow(summary);
    back->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(back, Qt::Key_Space);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(summary->isVisible());
    EXPECT_EQ(screen->context()->curdededucaso01.at(0).nmtoprinci, Decimal(1800));
    ASSERT_EQ(screen->context()->curcrprestamo01.size(), 1);
    EXPECT_EQ(screen->context()->curcrprestamo01.at(0).nsaldocred, Decimal(3900));
    EXPECT_FALSE(get<checkboxqx>(screen, "chkcheque")->isEnabled());
    EXPECT_FALSE(get<checkboxqx>(screen, "chkproducto")->isEnabled());
    EXPECT_FALSE(get<checkboxqx>(screen, "chkCtaConta")->isEnabled());
    // Asks the form which of its widgets holds the focus, which can be answered even if the
    // platform has not made the window active again.
    EXPECT_EQ(screen->focusWidget(), get<txttexcarc>(screen, "txtcidasociad"));
    saveScreenshot(screen, QStringLiteral("asfpliqaso_regreso"));
}

VELNOR_DB_TEST_SUITE(MemberBoxScreenTest);
