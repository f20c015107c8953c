// Saving the line in the panel (Grabar1): the desk's and the money's checks in order, the
// line check, the line written into the receipt's lines, and the panel made ready for the
// next line. Also removing a line. A step that stops leaves the panel and the receipt as
// they were: every question is asked before anything is kept.
#include "LinePanel.h"
#include "splits/ProductShares.h"

namespace cashdesk::capture {

namespace {
const QString kTitleSistema = QStringLiteral("Mensaje del Sistema");

// The split of the amount a credit or product line carries; the policy is never kept.
void copySplit(const LineAmounts& a, TransactionLine& line) {
    line.intereses = a.intcorrientes;
    line.amortizaci = a.amortizacion;
    line.moratorios = a.moratorios;
    line.poliza = Decimal();
    line.cargos = a.cargos;
    line.intcorrmor = a.intcorrientes_mora;
    line.sobrante = a.sobrante;
    line.nnumcuotas = a.cuotas_canceladas;
}
}  // namespace

extraordinary::LineInput LinePanel::extraordinaryInput() const {
    extraordinary::LineInput in;
    in.ccodconcep = cmbconcepto.value() && !cmbconcepto.description().isEmpty() ? cmbconcepto.code() : QString();
    in.account = txtccuentacon;
    in.document = txtDocumento;
    in.expenseListsShown = expenseListVisible;
    in.ccodcentro = ccodcentro;
    in.cconcgasto = cconcgasto;
    in.deskCentreShown = centreListVisible;
    in.deskCentre = deskCentres.chosen;
    in.prp_nombrecurs = prp_nombrecurs;
    in.amount = txtmonto;
    in.withdrawal = facts.movement == MovementKind::Withdrawal;
    in.capturedTotal = capture.lineTotal();
    in.deskCash = facts.cashBalance;
    return in;
}

bool LinePanel::permite_nueva_transaccion() {
    if (qint64(capture.cur_catransacc.size()) < facts.linesPerReceipt) return true;
    say(linesLimitMessage(facts.linesPerReceipt), Dialogs::Icon::Information);
    return false;
}

QString LinePanel::linesLimitMessage(qint64 limit) {
    return QStringLiteral("El máximo número de transacciones por recibo es ") + QString::number(limit) +
           QStringLiteral(",\npor lo que no podrá agregar nuevas transacciones.");
}

bool LinePanel::Grabar1() {
    const QString k = kind();
    const QString type = cmbabono.code();
    // 1. A product line's date, when earlier product dates are allowed; it never stops.
    if (k == kProductos && facts.prp_usar_fecha_inferior_producto) validateDate();
    // 2.
    if (txtmonto.isZero()) {
        say(QStringLiteral("El monto de la transacción debe ser mayor a cero"), Dialogs::Icon::Exclamation);
        return false;
    }
    // 3. What the desk may do; exchanges are not checked here.
    const QString desk = facts.prp_tipotrans;
    if (facts.movement == MovementKind::Deposit && desk != QLatin1String("D") && desk != QLatin1String("T")) {
        say(QStringLiteral("No esta autorizado a realizar depósitos."), Dialogs::Icon::Exclamation);
        return false;
    }
    if (facts.movement == MovementKind::Withdrawal && desk != QLatin1String("R") && desk != QLatin1String("T")) {
        say(QStringLiteral("No esta autorizado a realizar retiros."), Dialogs::Icon::Exclamation);
        return false;
    }
    // 4. Large transactions, when the server reports them.
    if (services.largeTransaction) {
        const QString amountText = QString::number(txtmonto.rounded(0).toDouble(), 'f', 0).rightJustified(10, QLatin1Char(' '));
        const std::optional<int> result = services.largeTransaction(facts.currency, amountText);
        if (!result) return false;
        if (*result == 1) {
            const QStringList arguments = {facts.memberId, facts.memberName, document(), amountText,
                                           QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                           facts.user};
            if (!services.cafpalerta || services.cafpalerta(arguments) == 0) return false;
        }
    }
    // 5.
    prp_actfecplan = services.actFecPlaniExists && services.actFecPlaniExists() ? QStringLiteral("S") : QStringLiteral("N");
    // 6. The chosen instance's freezes in force, all of them together.
    if (k == kProductos && services.freezes) {
        const auto frozen = services.freezes(cmbProducto.code(), cmbDocumento.code().trimmed());
        if (!frozen) {
            say((services.lastError ? services.lastError() + QLatin1Char('\n') : QString()) +
                    QStringLiteral("Se produjo una inconsistencia validando el congelamiento del Producto.\n"
                                   "Si el problema persiste contacte a su proveedor."),
                Dialogs::Icon::Stop, kTitleSistema);
            return false;
        }
        if (!frozen->empty()) {
            Decimal total;
            for (const Freeze& f : *frozen) total += f.nmontocong;
            if (txtmonto > frozen->front().nmtoprinci - total) {
                say(QStringLiteral("Parte del monto solicitado se encuentra congelado, por favor revisar.\n"
                                   "El proceso será cancelado!"),
                    Dialogs::Icon::Exclamation, kTitleSistema);
                return false;
            }
        }
    }
    // 7.
    if (k == kCreditos && type != QLatin1String("0003") && type != QLatin1String("0006") && validar_monto() < 0)
        return false;
    // 8. The recalculation questions of a "0002" payment, into this line's own choice.
    bool newQuota = false, newTerm = false;
    if (k == kCreditos && type == QLatin1String("0002")) {
        const std::optional<LineSwitches> sw =
            services.lineSwitches ? services.lineSwitches(cmbProducto.code()) : std::optional<LineSwitches>(LineSwitches{});
        if (sw && sw->ccuotaprog == QLatin1String("N")) {
            const QString c = client4();
            if (c == QLatin1String("0020")) {
                if (sw->ccuotacrec == QLatin1String("S") && facts.vpbc_cautmodicp == QLatin1String("S")) {
                    newQuota = ask(QStringLiteral("¿Desea recalcular la cuota?"));
                    if (!newQuota) newTerm = ask(QStringLiteral("Desea recalcular el plazo?"));
                }
            } else if (c != QLatin1String("0220")) {
                newQuota = ask(QStringLiteral("¿Desea recalcular la cuota?"));
                if (!newQuota) newTerm = ask(QStringLiteral("¿Desea recalcular el plazo?"));
            }
        }
    }
    // 10. The line check (it may move the amount to the loan's maximum).
    calculacuota = newQuota;
    calculaplazo = newTerm;
    if (!validar_linea_transaccion()) return false;
    // 9. Who paid, noted in the receipt's observations once the line is accepted.
    if (payersEnabled && payer >= 0 && payer < int(payers.size())) {
        const Payer& p = payers[size_t(payer)];
        const QString who = client4() == QLatin1String("0082") ? QString() : p.id;
        txtDescripcion = txtDescripcion.trimmed() + QStringLiteral("Pago realizado en cajas por : ") + who +
                         QLatin1Char(' ') + p.name;
    }
    // 11.
    salvar_transacciones();
    // 12.
    resetForNextLine();
    // 13.
    if (!permite_nueva_transaccion()) {
        close();
        if (services.openPaymentForm) services.openPaymentForm();
    }
    return true;
}

void LinePanel::resetForNextLine() {
    // The next line starts without a distribution: sharing the saved line's name would
    // let the next distribution replace that line's shares.
    prp_nombrecurs.clear();
    if (!cmbDocumento.rows.empty()) chooseDocument(0, By::Program);
    if (!cmbconcepto.rows.empty()) chooseConcept(0, By::Program);
    if (!cmbabono.rows.empty()) choosePaymentType(0, By::Program);
    // The kind list names the kind whose lists stand (a product line keeps the product's
    // lists), and the quota box the instalment of the document chosen in them.
    const int shownKind = cmbTipoTransac.indexOfCode(capture.tipo_transaccion);
    cmbTipoTransac.current = shownKind >= 0 ? shownKind : 0;
    txtDocumento.clear();
    spnCuotas = 0;
    txtmonto = Decimal();
    // An invoice or discount concept keeps its amount locked.
    amountLocked = kind() == kExtraordinarios && !conceptShown.amountEnabled;
    focus = QStringLiteral("cmbTipoTransac");
}

void LinePanel::salvar_transacciones() {
    const QString k = kind();
    const QDateTime at(facts.today, services.now ? services.now().time() : QTime::currentTime());
    TransactionLine line = modifying() && m_modifiedRow >= 0 && m_modifiedRow < int(capture.cur_catransacc.size())
                               ? capture.cur_catransacc[size_t(m_modifiedRow)]
                               : window::ReceiptCapture::deskLine(at);
    line.corigenmov = QStringLiteral("A");
    line.ccodconcep = cmbconcepto.code();
    line.nmontotran = txtmonto;
    line.cproductos = k == kExtraordinarios ? QString() : cmbProducto.code().trimmed();
    line.ccodtipabo = k == kCreditos ? cmbabono.code().trimmed() : QString();
    line.cdocumento = document();
    line.cdesproduc = cmbProducto.description().trimmed();
    line.cdesmovimi = k == kCreditos ? cmbabono.description().trimmed() : QString();
    line.cdesconcep = cmbconcepto.description();
    line.ctipotrans = k;
    line.nnumcuotas = k == kProductos ? spnncuotamini : spnCuotas;
    line.nsaldoactu = amounts.saldo_actual;
    line.nsaldinter = amounts.saldo_interes;
    line.ccreaplani = amounts.creaplani;
    line.carregload = chkArreglo ? QStringLiteral("S") : QStringLiteral("N");
    line.cidfiadore = payer >= 0 && payer < int(payers.size()) ? payers[size_t(payer)].id : QString();
    line.dfetransac = at;
    line.origen = QStringLiteral("CA");
    line.cnombrcurs = prp_nombrecurs;
    if (k == kCreditos) {
        Decimal instalment;
        qint64 term = 0;
        const Decimal remaining = (m_loan ? m_loan->nsaldocred : Decimal()) - amounts.amortizacion;
        if (calculacuota && services.newInstalment) {
            instalment = services.newInstalment(line.cdocumento, remaining);
        } else if (calculaplazo) {
            instalment = m_loan ? m_loan->ncuotapres : Decimal();
            if (services.newTerm) term = services.newTerm(line.cdocumento, remaining);
        }
        copySplit(amounts, line);
        line.dfepagreal = amounts.ultima_fecha.isValid() ? std::optional<QDate>(amounts.ultima_fecha) : std::nullopt;
        line.nintnocobr = amounts.intnocobr;
        line.ncuotapres = instalment;
        line.nplazopres = term;
        line.ninterevol = amounts.ninterevol;
        line.loanMark = m_loan ? m_loan->mark : std::nullopt;
    } else if (k == kProductos) {
        amounts.cuotas_canceladas = spnncuotamini > 0 ? spnncuotamini : 0;
        copySplit(amounts, line);
        line.amortizaci = amounts.amortizacion + amounts.sobregiro;
        line.admision = amounts.admision;
    } else {
        extraordinary::storeColumns(line, extraordinaryInput());
    }

    // One installation spreads a "0002" deposit over three of the member's products; a
    // modified split replaces the old share lines.
    if (client4() == QLatin1String("0178") && k == kProductos && line.cproductos == QLatin1String("0002") &&
        services.met_distrentreproductos) {
        const auto shares = services.met_distrentreproductos(line);
        if (!shares) return;
        const bool modified = modifying() && m_modifiedRow >= 0 && m_modifiedRow < int(capture.cur_catransacc.size());
        splits::writeShares(capture.cur_catransacc, *shares,
                            modified ? std::optional<size_t>(size_t(m_modifiedRow)) : std::nullopt);
        capture.keepApplyKey();
        return;
    }
    if (modifying() && m_modifiedRow >= 0 && m_modifiedRow < int(capture.cur_catransacc.size()))
        capture.cur_catransacc[size_t(m_modifiedRow)] = line;
    else
        capture.cur_catransacc.push_back(line);
    // The capture's key is made with its first kept line.
    capture.keepApplyKey();
}

void LinePanel::borrar_transaccion(int row) {
    prp_esdecuento = false;
    auto& lines = capture.cur_catransacc;
    if (client4() == QLatin1String("0044") && !lines.empty())
        prp_esdecuento = lines.front().cfactoreos == QLatin1String("D");
    if (row < 0 || row >= int(lines.size())) return;
    if (services.dropChosenPayroll) services.dropChosenPayroll(lines[size_t(row)].cdocumento);
    lines.erase(lines.begin() + row);
}

}  // namespace cashdesk::capture
