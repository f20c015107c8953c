// The panel's cascade: kind, credit line or product, document, movementType and payment type,
// each level resetting the levels below it; the spinners, the payer and the date.
#include "LinePanel.h"

#include "services/Dialogs.h"

namespace cashdesk::capture {

namespace {
const QString kTitleSistema = QStringLiteral("Mensaje del Sistema");
const QString kDbProblem = QStringLiteral("Problemas al consultar la base de datos");
}  // namespace

LinePanel::LinePanel(window::ReceiptCapture& c, PanelFacts f, LineServices s)
    : capture(c), facts(std::move(f)), services(std::move(s)) {
    // The line's date starts at today; choosePaymentType returns it to today for type 0001, and
    // validateDate does so for a refused date.
    txtfectran = facts.today;
}

void LinePanel::say(const QString& text, Dialogs::Icon icon, const QString& title) {
    Dialogs::current().message(text, title, icon);
}

bool LinePanel::ask(const QString& text) {
    return Dialogs::current().question(text, QStringLiteral("Mensaje del sistema"), Dialogs::YesNo, Dialogs::Yes);
}

QString LinePanel::client4() const { return facts.installation.clientCode.left(4); }

// The quota and the amount move together here. productMovementAmount writes txtcuota directly
// instead, because there the quota box must not fill the amount.
void LinePanel::setQuota(const Decimal& quota) {
    // Every change of the quota box by the program is copied into the amount.
    txtcuota = quota;
    txtmonto = quota;
}

// Starts a new line. A deposit with products and credits offers both kinds, credits first; another
// movement with them offers products alone; without them the extraordinary concepts are the sole
// kind. Choosing row 0 then runs the whole cascade, so the panel opens with its lower levels
// already chosen where their lists have rows.
void LinePanel::open() {
    capture.editando_transaccion = true;
    // A distribution left from an earlier line would otherwise be reopened for this one when its
    // account is validated.
    prp_nombrecurs.clear();
    std::vector<Choice> kinds;
    if (facts.productsAndCredits && facts.movement == MovementKind::Deposit)
        kinds = {{kCreditos, kCreditos}, {kProductos, kProductos}};
    else if (facts.productsAndCredits)
        kinds = {{kProductos, kProductos}};
    else
        kinds = {{kExtraordinarios, kExtraordinarios}};
    cmbTipoTransac.set(kinds);
    cmbProducto.enabled = facts.productsAndCredits;
    // setKind skips its work when the kind equals the stored one; an empty value makes it load the
    // lists afresh even if the last line had the same kind.
    capture.tipo_transaccion.clear();
    chooseKind(0, By::Program);
    focus = QStringLiteral("cmbTipoTransac");
}

// Drops the choices along with both editing switches. The payer index goes back to -1 together
// with its list, since an index kept past the list would point at nothing.
void LinePanel::close() {
    capture.tipo_transaccion.clear();
    capture.modificando_transaccion = false;
    capture.editando_transaccion = false;
    cmbProducto.clear();
    cmbDocumento.clear();
    cmbconcepto.clear();
    cmbabono.clear();
    payers.clear();
    payer = -1;
    prp_nombrecurs.clear();
}

void LinePanel::volver() {
    // The detail screens return: the editing switch applied again with its value.
    capture.editando_transaccion = capture.editando_transaccion;
}

// Reopens a stored line by replaying the cascade: kind, product, document, concept and payment
// type are chosen in that order, each matched against the freshly loaded lists. Returns false,
// with nothing changed, for a row outside the receipt's lines.
bool LinePanel::modify(int row) {
    if (row < 0 || row >= int(capture.cur_catransacc.size())) return false;
    const TransactionLine line = capture.cur_catransacc[size_t(row)];
    capture.editando_transaccion = true;
    // Set before chooseKind runs, because setKind consults modifying() to decide whether the lists
    // are enabled.
    capture.modificando_transaccion = true;
    m_modifiedRow = row;
    std::vector<Choice> kinds = {{line.ctipotrans, line.ctipotrans}};
    cmbTipoTransac.set(kinds);
    capture.tipo_transaccion.clear();
    // The line's distribution is the one its concept's account validation reopens.
    prp_nombrecurs = line.cnombrcurs;
    chooseKind(0, By::Program);
    // Gives the index of the first match, or -1. On -1 the caller skips the choice, and what the
    // cascade had selected by itself stays.
    auto pick = [](ChoiceList& list, auto match) {
        for (size_t i = 0; i < list.rows.size(); ++i)
            if (match(list.rows[i])) return int(i);
        return -1;
    };
    if (line.ctipotrans != kExtraordinarios) {
        // A product is matched by description and instance, since two instances of one product
        // share the description. A credit line is matched by description alone; its operation
        // number is matched in the document list just below.
        const int p = pick(cmbProducto, [&](const Choice& c) {
            return c.description.trimmed() == line.cdesproduc &&
                   (line.ctipotrans != kProductos || c.instance.trimmed() == line.cdocumento);
        });
        if (p >= 0) chooseProduct(p, By::Program);
        const int d = pick(cmbDocumento, [&](const Choice& c) { return c.code.trimmed() == line.cdocumento; });
        if (d >= 0) chooseDocument(d, By::Program);
    } else {
        txtDocumento = line.cdocumento;
    }
    const int k = pick(cmbconcepto, [&](const Choice& c) { return c.description == line.cdesconcep; });
    if (k >= 0) chooseConcept(k, By::Program);
    if (line.ctipotrans == kCreditos) {
        const int a = pick(cmbabono, [&](const Choice& c) { return c.description.trimmed() == line.cdesmovimi; });
        if (a >= 0) choosePaymentType(a, By::Program);
    }
    // Restored last: nearly every choice above writes its own amount, so an earlier assignment
    // would be overwritten.
    txtmonto = line.nmontotran;
    // Put back because the replay may have cleared the name (a concept without distribution) or
    // replaced it (the distribution screen).
    prp_nombrecurs = line.cnombrcurs;
    // What the line is about stays fixed while it is modified. The payment type list is left out
    // of the lock and receives the focus.
    for (ChoiceList* l : {&cmbTipoTransac, &cmbProducto, &cmbDocumento, &cmbconcepto}) l->enabled = false;
    focus = QStringLiteral("cmbabono");
    return true;
}

// ---- the kind -------------------------------------------------------------------------

void LinePanel::setKind(const QString& k) {
    // An unchanged kind keeps its lists and selections; chooseKind depends on this to show the
    // same document again without reloading.
    if (k.isEmpty() || k == capture.tipo_transaccion) {
        capture.tipo_transaccion = k;
        return;
    }
    // Everything below the kind is reset before the new lists arrive, so an account, a concept or
    // an open date of the former kind cannot remain when the new lists are empty.
    dateEnabled = false;
    spnCuotasEnabled = false;
    cmbProducto.clear();
    cmbDocumento.clear();
    cmbconcepto.clear();
    cmbabono.clear();
    prp_centrocost = false;
    conceptShown = {};
    expenseListVisible = centreListVisible = false;
    txtccuentacon.clear();
    txtcdescripci.clear();
    documentEnabled = true;
    capture.tipo_transaccion = k;
    const bool unlessModifying = !modifying();
    if (k == kExtraordinarios) {
        chkArreglo = false;
        chkArregloVisible = false;
        documentLabel = QStringLiteral("No. documento");
        // The rows built below keep the order of extras, because chooseExtraordinary uses the
        // concept's row number as an index into extras.
        if (services.cargar_extraordinarios) extras = services.cargar_extraordinarios();
        cmbProducto.enabled = false;
        cmbDocumento.enabled = false;
        cmbDocumento.visible = false;
        cmbabono.enabled = false;
        cmbconcepto.enabled = unlessModifying;
        std::vector<Choice> rows;
        for (const auto& e : extras) rows.push_back({e.cdetaconce, e.ccodconcep});
        cmbconcepto.set(rows);
        // Choosing the first concept goes on to validate its account and may open its screen, so
        // the controls above must be settled by now.
        if (!rows.empty()) chooseConcept(0, By::Program);
        return;
    }
    chkArregloVisible = true;
    cmbDocumento.visible = true;
    cmbProducto.enabled = cmbDocumento.enabled = cmbconcepto.enabled = unlessModifying;
    std::vector<Choice> rows;
    if (k == kCreditos) {
        documentLabel = QStringLiteral("No. Operación");
        productLabel = QStringLiteral("Línea de Crédito");
        if (services.cargar_creditos) credits = services.cargar_creditos();
        for (const auto& l : credits.cur_lineas) rows.push_back({l.cdetalleli, l.ccodigolin});
        cmbabono.enabled = true;
    } else {
        documentLabel = QStringLiteral("No. Producto");
        productLabel = QStringLiteral("Tipo de Producto");
        if (services.cargar_productos) products = services.cargar_productos();
        // One row for each product instance, carrying the instance number and the minimum quota
        // that chooseProduct, minQuotaSpinner and setMinQuotas read later.
        for (const auto& p : products.cur_deducc)
            rows.push_back({p.cdesdeducc, p.ccoddeducc, p.cnumdeducc, p.ncuotamini});
        cmbabono.enabled = false;
    }
    cmbProducto.set(rows);
    // Passes control down to the document and concept levels. With no rows those levels stay
    // empty, as cleared above.
    if (!rows.empty()) chooseProduct(0, By::Program);
}

// The minimum-quota spinner appears for a deposit to a product whose minimum is above zero. Its
// count returns to 0 on every call, since validateAmount multiplies it by the current product's
// minimum and a count made for another product would impose a wrong floor.
void LinePanel::minQuotaSpinner() {
    const Choice* row = cmbProducto.value();
    minQuotaShown = facts.movement == MovementKind::Deposit && kind() == kProductos && row && row->minQuota > Decimal();
    spnncuotamini = 0;
}

void LinePanel::chooseKind(int row, By by) {
    cmbTipoTransac.current = row;
    txtsaldocr = Decimal();
    // Zeroed before setKind, whose cascade fills in the new quota and amount; done afterwards it
    // would wipe them.
    setQuota(Decimal());
    // Must be taken before setKind, which stores the kind; after that call the two would compare
    // equal every time.
    const bool sameKind = !kind().isEmpty() && kind() == capture.tipo_transaccion;
    setKind(kind());
    // The kind whose lists stand chosen again keeps its line or product and its document:
    // their instalment and balance are shown again rather than left at 0.
    if (sameKind && cmbDocumento.value()) chooseDocument(cmbDocumento.current, By::Program);
    // This flag selects the product date check in validateDate. It is raised further down when the
    // cashier picks products in a deposit; a choice made by the program leaves it as it was here.
    if (by == By::Cashier) prp_seleccionaproductos = false;
    if (facts.movement == MovementKind::Deposit && kind() == kProductos) {
        if (const Choice* p = cmbProducto.value()) {
            prp_coddeducc = p->code;
            prp_numdeducc = p->instance;
        }
        if (by == By::Cashier) {
            prp_seleccionaproductos = true;
            if (facts.prp_usar_fecha_inferior_producto) dateEnabled = true;
        }
    }
    minQuotaSpinner();
}

// ---- the credit line or product --------------------------------------------------------

void LinePanel::setCreditLine(const QString& line) {
    linea_credito = line;
    std::vector<Choice> docs, concepts;
    // Codes are compared trimmed on both sides, so padding in one list does not hide a loan or a
    // concept of the line.
    for (const auto& l : credits.cur_creditos)
        if (l.ccodigolin.trimmed() == line.trimmed()) docs.push_back({l.cnumoperac, l.cnumoperac});
    for (const auto& c : credits.cur_concxlin)
        if (c.ccodigolin.trimmed() == line.trimmed()) concepts.push_back({c.cdetaconce, c.ccodconcep});
    cmbDocumento.set(docs);
    cmbconcepto.set(concepts);
    spnCuotas = 0;
    // The document comes first because it sets the loan's quota and balance. chooseConcept then
    // selects a payment type, whose amount is the smaller of those two values.
    if (!docs.empty()) chooseDocument(0, By::Program);
    if (!concepts.empty()) chooseConcept(0, By::Program);
}

// Derives the quota, balance and amount of a product line from the selected instance and movement.
// It reads the current document, so callers set that first.
void LinePanel::productMovementAmount() {
    const Choice* movementType = cmbconcepto.value();
    const Choice* row = cmbProducto.value();
    // The quota box shows the instance's instalment; the amount stays the cashier's.
    txtcuota = Decimal();
    for (const auto& p : products.cur_productos)
        if (row && p.ccoddeducc == row->code && p.cnumdeducc == cmbDocumento.code()) txtcuota = p.nmtocuotas;
    // A cancelling movement takes the instance's whole balance: principal 1000 plus interest 25
    // gives balance and amount 1025. The amount is validated, which also splits it, and then
    // locked so that typeAmount ignores typing. Other movements start from an unlocked amount of
    // 0.
    if (movementType && movementType->cancels && row) {
        Decimal principal, interest;
        for (const auto& p : products.cur_productos)
            if (p.ccoddeducc == row->code && p.cnumdeducc == cmbDocumento.code()) {
                principal = p.nmtoprinci;
                interest = p.nmtointere;
            }
        txtsaldocr = principal + interest;
        txtmonto = txtsaldocr;
        validateAmount();
        amountLocked = true;
    } else {
        txtmonto = Decimal();
        amountLocked = false;
        txtsaldocr = Decimal();
    }
}

void LinePanel::setProduct(const QString& product) {
    producto = product;
    // Movements are filtered by sign: "+" for a deposit, "-" for any other movement. The last
    // field of each row marks the movements that cancel the product, which productMovementAmount
    // tests.
    const QString sign = facts.movement == MovementKind::Deposit ? QStringLiteral("+") : QStringLiteral("-");
    std::vector<Choice> docs, concepts;
    for (const auto& p : products.cur_productos)
        if (p.ccoddeducc == product) docs.push_back({p.cnumdeducc, p.cnumdeducc});
    for (const auto& m : products.cur_movimientos)
        if (m.ccoddeducc == product && m.coperadora.trimmed() == sign)
            concepts.push_back({m.cnombretip, m.ccodmovimi, {}, {}, m.ccancelapr == QLatin1String("S")});
    cmbDocumento.set(docs);
    cmbconcepto.set(concepts);
    spnCuotas = 0;
}

void LinePanel::chooseProduct(int row, By by) {
    cmbProducto.current = row;
    const QString code = cmbProducto.code();
    if (kind() == kCreditos) {
        setCreditLine(code);
        return;
    }
    if (kind() != kProductos) return;
    setProduct(code);
    if (const Choice* p = cmbProducto.value()) {
        // The product list holds one entry per instance: the document follows it.
        for (size_t i = 0; i < cmbDocumento.rows.size(); ++i)
            if (cmbDocumento.rows[i].code == p->instance) cmbDocumento.current = int(i);
        if (by == By::Cashier) {
            prp_coddeducc = p->code;
            prp_numdeducc = p->instance;
        }
    }
    // Runs after the document has been aligned with the instance; otherwise the quota would be
    // looked up for a different instance.
    productMovementAmount();
    minQuotaSpinner();
}

// ---- the document ---------------------------------------------------------------------

void LinePanel::chooseDocument(int row, By) {
    cmbDocumento.current = row;
    // The payers belong to one loan, so they are dropped before the next loan is read, and stay
    // dropped if that read fails.
    payers.clear();
    payer = -1;
    payersEnabled = false;
    if (kind() == kProductos) {
        productMovementAmount();
        return;
    }
    if (kind() != kCreditos) return;
    txtmonto = Decimal();
    spnCuotas = 0;
    chkArreglo = false;
    const QString operation = cmbDocumento.code().trimmed();
    // A service that is not set gives the same empty result as a failed read: the error text is
    // shown and quota, balance and amount end at 0.
    std::optional<LoanFacts> loan = services.readLoan ? services.readLoan(operation) : std::optional<LoanFacts>();
    const Decimal charges =
        operation.isEmpty() || !services.calcular_cargos ? Decimal() : services.calcular_cargos(operation);
    m_loan = loan;
    if (!loan) {
        say(services.lastError ? services.lastError() : QString(), Dialogs::Icon::Exclamation);
        txtcuota = txtsaldocr = Decimal();
        return;
    }
    chkArreglo = loan->carregload == QLatin1String("S");
    // choosePaymentType computes its amount from the quota and balance still held from before, so
    // it has to precede setQuota, which replaces that amount with this loan's instalment plus
    // charges: 100 and 5 give 105.
    if (!cmbabono.rows.empty()) choosePaymentType(0, By::Program);
    setQuota(loan->ncuotapres + charges);
    txtsaldocr = loan->nsaldocred;
    // Follows setQuota because choosePayer copies the quota into the amount when the payer is the
    // member.
    if (loan->hasGuarantors && services.cargar_fiadores) {
        payers = services.cargar_fiadores(operation);
        payersEnabled = !payers.empty();
        // The member, last in the list, is the one chosen.
        if (!payers.empty()) choosePayer(int(payers.size()) - 1);
    }
}

// ---- the movementType and the payment type --------------------------------------------------

void LinePanel::chooseConcept(int row, By) {
    // For a credit, the concept decides which payment types are offered; for a product it decides
    // the amount; for an extraordinary line it decides the controls and the account.
    cmbconcepto.current = row;
    if (kind() == kCreditos) {
        const QString op = facts.movement == MovementKind::Deposit ? QStringLiteral("+") : QStringLiteral("-");
        const QString conceptCode = cmbconcepto.code();
        std::vector<Choice> types;
        // A type is offered when its sign fits the movement and cur_aboxconc pairs it with the
        // concept. Repeated rows with the same code and description are listed once.
        for (const auto& t : credits.cur_tipoabono) {
            if (t.ccodoperad.trimmed() != op) continue;
            bool allowed = false;
            for (const auto& a : credits.cur_aboxconc)
                allowed = allowed || (a.ccodconcep == conceptCode && a.ccodtipabo == t.ccodtipabo);
            if (!allowed) continue;
            bool seen = false;
            for (const Choice& c : types) seen = seen || (c.code == t.ccodtipabo && c.description == t.cdetatipab);
            if (!seen) types.push_back({t.cdetatipab, t.ccodtipabo});
        }
        cmbabono.set(types);
        spnCuotas = 0;
        if (!types.empty()) choosePaymentType(0, By::Program);
    } else if (kind() == kProductos) {
        productMovementAmount();
    } else if (kind() == kExtraordinarios) {
        chooseExtraordinary();
    }
}

// Resets the controls that depend on the payment type, then applies the rules of the chosen code.
// Type 0001 sets the date to today, 0003 takes its amount from the advance spinner, and 0006 takes
// it from cancelar_credito.
void LinePanel::choosePaymentType(int row, By) {
    cmbabono.current = row;
    const QString code = cmbabono.code();
    prp_seleccionaproductos = false;
    amountLocked = false;
    spnCuotasEnabled = false;
    spnCuotas = 0;
    dateEnabled = code == QLatin1String("0001");
    // The starting amount never exceeds the balance: quota 120 with balance 80 gives 80.
    txtmonto = std::min(txtcuota, txtsaldocr);
    if (code == QLatin1String("0001")) {
        txtfectran = facts.today;
    } else if (code == QLatin1String("0003")) {
        spnCuotasEnabled = true;
        // The amount stays 0 and closed to typing until setAdvance computes it from the number of
        // instalments.
        txtmonto = Decimal();
        amountLocked = true;
    } else if (code == QLatin1String("0006")) {
        // A failed payroll read ends the choice here, before the cancellation amount and the date
        // rules below.
        if (!facts.memberId.isEmpty() && services.readPayrollKind && !services.readPayrollKind()) {
            say(kDbProblem, Dialogs::Icon::Stop, kTitleSistema);
            return;
        }
        if (services.cancelar_credito) {
            // With no answer, the smaller of quota and balance computed above remains.
            if (const auto whole = services.cancelar_credito(cmbDocumento.code().trimmed())) txtmonto = *whole;
        }
        amountLocked = true;
    }
    // Overrides the date setting made above: the first switch opens the date for three types,
    // while the second closes it for 0001 when the first is off.
    if (facts.prp_usar_fecha_inferior)
        dateEnabled = code == QLatin1String("0001") || code == QLatin1String("0018") || code == QLatin1String("0006");
    else if (facts.prp_existecamposfechas && code == QLatin1String("0001"))
        dateEnabled = false;
}

// ---- the spinners and the payer -------------------------------------------------------

void LinePanel::setAdvance(int n, By by) {
    spnCuotas = n;
    // A reset to 0 by the program needs no computation; a 0 entered by the cashier is still sent
    // to the service so that the amount follows the spinner.
    if (by == By::Program && n <= 0) return;
    if (!services.calcular_adelanto_cr) return;
    const QString operation = cmbDocumento.code().trimmed();
    AdvanceAnswer a = services.calcular_adelanto_cr(operation, n);
    txtmonto = a.amount;
    // When the requested number is refused, the largest one reported is used instead: asking for
    // 12 with a maximum of 5 sets the spinner to 5 and asks again for the amount of 5. With a
    // maximum of 0 there is no second call and the first answer's amount stays.
    if (!a.ok) {
        spnCuotas = a.nmaxadelan;
        if (a.nmaxadelan > 0) {
            a = services.calcular_adelanto_cr(operation, a.nmaxadelan);
            txtmonto = a.amount;
        }
    }
}

void LinePanel::setMinQuotas(int n) {
    // Stored before validateAmount, which reads it as the floor. Three quotas with a minimum of 25
    // set the amount to 75, and a smaller amount typed later is refused. At 0 the floor is gone
    // and the amount starts again from 0.
    spnncuotamini = n;
    if (n > 0) {
        const Choice* row = cmbProducto.value();
        txtmonto = Decimal(n) * (row ? row->minQuota : Decimal());
        validateAmount();
    } else {
        amountLocked = false;
        txtmonto = Decimal();
    }
}

void LinePanel::choosePayer(int row) {
    payer = row;
    if (row < 0 || row >= int(payers.size())) return;
    const Payer& p = payers[size_t(row)];
    // The member pays the quota shown in the box; any other payer pays the amount listed with that
    // payer.
    if (p.id.trimmed() == facts.memberId.trimmed())
        txtmonto = txtcuota;
    else
        txtmonto = Decimal::fromString(p.amount);
}

// ---- the amount and the date ----------------------------------------------------------

int LinePanel::validar_monto() {
    // Returns 2 when the amount is accepted, 1 when a choice is missing and its message was shown,
    // and -1 when the split fails. validateAmount stops on the negative value alone.
    const QString k = kind();
    const auto missing = [&](const QString& text) {
        say(text, Dialogs::Icon::Information);
        return 1;
    };
    if (k != kExtraordinarios && !cmbProducto.value()) return missing(QStringLiteral("Debe incluir el producto"));
    if (k != kExtraordinarios && cmbDocumento.code().trimmed().isEmpty())
        return missing(QStringLiteral("Debe incluir el documento"));
    if (k == kCreditos && !cmbabono.value()) return missing(QStringLiteral("Debe incluir el tipo de abono"));
    if (k == kProductos) {
        // The earlier split is cleared first, so a failed or absent service does not leave the
        // parts of another amount behind.
        amounts.reset();
        const bool ok = !services.distribuir_monto_aboprod ||
                        services.distribuir_monto_aboprod(cmbProducto.code(), cmbDocumento.code().trimmed(), txtmonto, amounts);
        return ok ? 2 : -1;
    }
    if (k == kCreditos) {
        amounts.reset();
        const bool ok = !services.distribuir_monto_abocredito ||
                        services.distribuir_monto_abocredito(cmbDocumento.code().trimmed(), txtmonto, amounts);
        return ok ? 2 : -1;
    }
    return 2;
}

// Checks in order the minimum-quota floor, the split and, for an extraordinary line, the
// distribution. A failure returns the focus to the amount.
bool LinePanel::validateAmount() {
    const Choice* row = cmbProducto.value();
    // The floor is inclusive: with 2 quotas of 50, an amount of 99.99 is refused and 100 passes. A
    // spinner at 0 sets no floor.
    if (spnncuotamini > 0 && row && txtmonto < Decimal(spnncuotamini) * row->minQuota) {
        say(QStringLiteral("El monto registrado es menor a la cuota mínima aceptada."), Dialogs::Icon::Information);
        focus = QStringLiteral("txtmonto");
        return false;
    }
    if (validar_monto() < 0) {
        focus = QStringLiteral("txtmonto");
        return false;
    }
    // Comes last because the distribution screen can replace the amount with the sum of its
    // distribution.
    if (kind() == kExtraordinarios) distributeAgain();
    return true;
}

bool LinePanel::typeAmount(const Decimal& amount) {
    // A computed amount is kept, and the ignored entry counts as valid so that the cashier can
    // move on.
    if (amountLocked) return true;
    txtmonto = amount;
    return validateAmount();
}

bool LinePanel::typeDate(const QDate& date) {
    txtfectran = date;
    return validateDate();
}

// Returns false when a date check gives no answer, leaving the focus on the date. A date that is
// refused returns true, because it has already been replaced with today and entry can continue.
bool LinePanel::validateDate() {
    prp_fechamayor = false;
    const QString code = cmbabono.code();
    // True means that validation stops here, either without an answer or with permite "N". The
    // caller tells the two apart by testing whether the answer is empty.
    const auto refused = [&](const std::optional<DateAnswer>& a, bool product) {
        if (!a) {
            say(kDbProblem, Dialogs::Icon::Stop, kTitleSistema);
            focus = QStringLiteral("txtfectran");
            return true;
        }
        if (a->permite == QLatin1String("N")) {
            say(product ? a->mensaje + a->mensaje2 : a->mensaje, Dialogs::Icon::Exclamation, QStringLiteral("Mensaje"));
            txtfectran = facts.today;
            return true;
        }
        return false;
    };
    if (facts.prp_usar_fecha_inferior && !prp_seleccionaproductos) {
        const auto a = services.creditDateCheck ? services.creditDateCheck(txtfectran) : std::optional<DateAnswer>();
        if (refused(a, false)) return !a ? false : true;
        // Type 0006 is chosen again so that its cancellation amount is asked for after the date
        // change. Types 0001 and 0018 just validate the amount; choosing 0001 again would put the
        // date back to today.
        if (code == QLatin1String("0006"))
            choosePaymentType(cmbabono.current, By::Program);
        else if (code == QLatin1String("0001") || code == QLatin1String("0018"))
            validateAmount();
    } else if (facts.prp_usar_fecha_inferior_producto && prp_seleccionaproductos) {
        // Cleared before the check, so a refusal or a missing answer does not leave it raised from
        // an earlier date. prp_nuevafecha is rewritten only when tercero is "S", so its value
        // counts only while prp_tercero is true.
        prp_tercero = false;
        const auto a = services.productDateCheck
                           ? services.productDateCheck(txtfectran, cmbProducto.code(), facts.memberId)
                           : std::optional<DateAnswer>();
        if (refused(a, true)) return !a ? false : true;
        prp_fechamayor = a->fechamayor == QLatin1String("S");
        if (a->tercero == QLatin1String("S")) {
            prp_nuevafecha = a->nueva_fecha;
            prp_tercero = true;
        }
    } else if (txtfectran > facts.today) {
        say(QStringLiteral("La fecha debe ser menor o igual a hoy"), Dialogs::Icon::Exclamation, kTitleSistema);
        txtfectran = facts.today;
        return true;
    }
    // Tested after the branches above, which may have chosen the payment type again or validated
    // the amount for the new date. A negative interest total returns the date to today.
    if (services.prp_interes_calculado && services.prp_interes_calculado() < Decimal()) {
        say(QStringLiteral("El monto total de intereses calculados no debe ser menor a cero."),
            Dialogs::Icon::Exclamation, kTitleSistema);
        txtfectran = facts.today;
    }
    return true;
}

}  // namespace cashdesk::capture
