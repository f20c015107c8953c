/*
 * Describes the desk's capture records as column lists and clears one operation's rows from the
 * new-instalment list. Each entry ties a quoted column name to a struct member through a helper
 * for its kind (text, number, whole, logical, day or moment), with a width where the kind takes
 * one. Each list is a function-local static, built at the first call and handed out by constant
 * reference, so callers share one copy that lasts as long as the program. The lists hold no
 * captured data; the rows live in vectors owned by the callers.
 */
#include "CaptureRecords.h"

namespace cashdesk::window {

using records::day;
using records::logical;
using records::moment;
using records::number;
using records::text;
using records::whole;

// The quoted name and the member pointer are separate: the compiler checks the pointer but not the
// text, so a renamed member still compiles with its old column name. Change both together when the
// column itself is renamed.
const std::vector<CaptureColumn<TransactionLine>>& transactionLineColumns() {
    using R = TransactionLine;
    // Amounts are declared 15 wide with 2 decimals, while nnumcuotas, nconstrans and nplazopres go
    // through whole and have no decimals argument. Some columns carry a closing quoted value of
    // their own, such as "OT" for origen and "N" for carregload; among the logical ones cplanitran
    // has "true" where ccreaplani and lreclacula have "false".
    static const std::vector<CaptureColumn<R>> c = {
        text("cnumrecibo", &R::cnumrecibo, 10),      text("corigenmov", &R::corigenmov, 1),
        text("ccodconcep", &R::ccodconcep, 4),       text("cconstrans", &R::cconstrans, 2),
        number("nmontotran", &R::nmontotran, 15, 2), text("cnumoperac", &R::cnumoperac, 10),
        text("ccodtipabo", &R::ccodtipabo, 10),      text("ccuentacon", &R::ccuentacon, 35),
        text("chabilitad", &R::chabilitad, 1),       text("cdocumento", &R::cdocumento, 30),
        text("cproductos", &R::cproductos, 10),      text("cdesproduc", &R::cdesproduc, 30),
        text("cdesmovimi", &R::cdesmovimi, 30),      text("cdesconcep", &R::cdesconcep, 30),
        text("ctipotrans", &R::ctipotrans, 15),      number("amortizaci", &R::amortizaci, 15, 2),
        number("intereses", &R::intereses, 15, 2),   number("moratorios", &R::moratorios, 15, 2),
        number("poliza", &R::poliza, 15, 2),         number("cargos", &R::cargos, 15, 2),
        number("intcorrmor", &R::intcorrmor, 15, 2), number("sobrante", &R::sobrante, 15, 2),
        day("dfepagreal", &R::dfepagreal),           number("admision", &R::admision, 15, 2),
        whole("nnumcuotas", &R::nnumcuotas, 15, "0"), whole("nconstrans", &R::nconstrans, 15, "0"),
        number("nsaldoactu", &R::nsaldoactu, 15, 2), number("nsaldinter", &R::nsaldinter, 15, 2),
        logical("ccreaplani", &R::ccreaplani, "false"), number("nintnocobr", &R::nintnocobr, 15, 2),
        text("cobservaci", &R::cobservaci, 250),     logical("cplanitran", &R::cplanitran, "true"),
        text("carregload", &R::carregload, 1, "N"),  text("cidfiadore", &R::cidfiadore, 20),
        logical("lreclacula", &R::lreclacula, "false"), number("ncuotapres", &R::ncuotapres, 15, 2, "0"),
        text("ccodcentro", &R::ccodcentro, 4),       text("cconcgasto", &R::cconcgasto, 4),
        moment("dfetransac", &R::dfetransac),        text("origen", &R::origen, 2, "OT"),
        text("cfactoreos", &R::cfactoreos, 1, "N"),  number("ninterevol", &R::ninterevol, 15, 2, "0"),
        whole("nplazopres", &R::nplazopres, 15, "0"), number("ntasainter", &R::ntasainter, 15, 2, "0"),
        text("cnombrcurs", &R::cnombrcurs, 15),
    };
    return c;
}

// Widths belong to the list, not to the column name: cnumrecibo is 14 here and 10 in the
// transaction lines. Take a width from the list of the record at hand.
const std::vector<CaptureColumn<PaymentLine>>& paymentLineColumns() {
    using R = PaymentLine;
    // The alias R ties the pointers to this struct, so an entry pasted from another list fails to
    // compile unless PaymentLine has a member of that name and a fitting type.
    static const std::vector<CaptureColumn<R>> c = {
        text("cnumrecibo", &R::cnumrecibo, 14),      text("ccodformpa", &R::ccodformpa, 2),
        text("ccodmoneda", &R::ccodmoneda, 3),       text("cdocumento", &R::cdocumento, 30),
        text("cdescripci", &R::cdescripci, 250),     number("nmontoreci", &R::nmontoreci, 15, 2),
        number("nmontoapli", &R::nmontoapli, 15, 2), text("ccuentacon", &R::ccuentacon, 35),
        text("ccodibanca", &R::ccodibanca, 4),       text("cdesformpa", &R::cdesformpa, 30),
        text("cnombbanca", &R::cnombbanca, 30),      day("dfechadocu", &R::dfechadocu),
        text("ccodtarjet", &R::ccodtarjet, 4),
    };
    return c;
}

// Much of this list repeats the payment line's columns, but the two are built independently; a
// column added to or widened in one does not follow in the other.
const std::vector<CaptureColumn<DeskDocument>>& deskDocumentColumns() {
    using R = DeskDocument;
    // Unlike the payment lines, these rows carry cidasociad and cstatusdoc, and they have no
    // dfechadocu.
    static const std::vector<CaptureColumn<R>> c = {
        text("cnumrecibo", &R::cnumrecibo, 14),      text("cnombbanca", &R::cnombbanca, 20),
        text("cdetformpa", &R::cdetformpa, 30),      text("cdocumento", &R::cdocumento, 30),
        number("nmontoreci", &R::nmontoreci, 15, 2), text("cdescripci", &R::cdescripci, 250),
        text("ccodformpa", &R::ccodformpa, 2),       text("ccodmoneda", &R::ccodmoneda, 3),
        number("nmontoapli", &R::nmontoapli, 15, 2), text("ccuentacon", &R::ccuentacon, 35),
        text("ccodibanca", &R::ccodibanca, 4),       text("cstatusdoc", &R::cstatusdoc, 50),
        text("cidasociad", &R::cidasociad, 20),      text("ccodtarjet", &R::ccodtarjet, 4),
        text("cnombtarje", &R::cnombtarje, 60),
    };
    return c;
}

// nmonto is the one numeric column; cnumero is text of 8, so leading zeros in it are kept as
// characters.
const std::vector<CaptureColumn<ChosenInvoice>>& chosenInvoiceColumns() {
    using R = ChosenInvoice;
    static const std::vector<CaptureColumn<R>> c = {
        text("cfactura", &R::cfactura, 20), text("ccodclient", &R::ccodclient, 20), text("cfuentefac", &R::cfuentefac, 20),
        text("cnumero", &R::cnumero, 8),    number("nmonto", &R::nmonto, 15, 2),
    };
    return c;
}

// Both columns are text of 20, and a row holds no amount.
const std::vector<CaptureColumn<ChosenDiscount>>& chosenDiscountColumns() {
    using R = ChosenDiscount;
    static const std::vector<CaptureColumn<R>> c = {text("ccodsesion", &R::ccodsesion, 20), text("cnumdocume", &R::cnumdocume, 20)};
    return c;
}

// Has the discount's two columns with cnumdevolu between them, so positions differ from that list:
// cnumdocume is third here and second there.
const std::vector<CaptureColumn<ChosenNote>>& chosenNoteColumns() {
    using R = ChosenNote;
    static const std::vector<CaptureColumn<R>> c = {text("ccodsesion", &R::ccodsesion, 20), text("cnumdevolu", &R::cnumdevolu, 20),
                                                    text("cnumdocume", &R::cnumdocume, 20)};
    return c;
}

// The cidasociad and cnumoperac described here are the pair by which crea_cursorplani picks the
// rows to remove.
const std::vector<CaptureColumn<NewInstalment>>& newInstalmentColumns() {
    using R = NewInstalment;
    // Dates come in two kinds: dfechacort, dfecinicor and dfecultcal are days, while dfechamovi
    // and dfechaapli are moments. Only tipo, nmtointeto, totalcargo and nintecobra have a closing
    // quoted value.
    static const std::vector<CaptureColumn<R>> c = {
        text("cidasociad", &R::cidasociad, 20),      text("cinstuasoc", &R::cinstuasoc, 10),
        text("ctipoplani", &R::ctipoplani, 2),       text("ccodigener", &R::ccodigener, 10),
        day("dfechacort", &R::dfechacort),           text("ccoddeducc", &R::ccoddeducc, 4),
        text("cnumdeducc", &R::cnumdeducc, 3),       text("cnumoperac", &R::cnumoperac, 10),
        text("ccodigolin", &R::ccodigolin, 10),      moment("dfechamovi", &R::dfechamovi),
        moment("dfechaapli", &R::dfechaapli),        number("ncuotareal", &R::ncuotareal, 15, 2),
        number("ncuotapaga", &R::ncuotapaga, 15, 2), number("npagosacum", &R::npagosacum, 15, 2),
        number("nsaldoactu", &R::nsaldoactu, 15, 2), text("ctipomovim", &R::ctipomovim, 10),
        text("casientoco", &R::casientoco, 30),      text("ctipasient", &R::ctipasient, 3),
        text("corigaplic", &R::corigaplic, 1),       text("corigdeduc", &R::corigdeduc, 2),
        text("cstatuspla", &R::cstatuspla, 1),       text("cidusuario", &R::cidusuario, 20),
        text("ccodigoges", &R::ccodigoges, 4),       number("nmtocargos", &R::nmtocargos, 15, 2),
        number("nmtomorato", &R::nmtomorato, 15, 2), number("nmtointere", &R::nmtointere, 15, 2),
        number("nmtopoliza", &R::nmtopoliza, 15, 2), number("nmtoamorti", &R::nmtoamorti, 15, 2),
        text("caplicareg", &R::caplicareg, 1),       text("ciddeudorf", &R::ciddeudorf, 20),
        text("cnumrecibo", &R::cnumrecibo, 10),      text("ccodtipabo", &R::ccodtipabo, 4),
        text("carregload", &R::carregload, 1),       number("nmtoarregl", &R::nmtoarregl, 15, 2),
        text("cenviaplan", &R::cenviaplan, 1),       number("nintnocobr", &R::nintnocobr, 15, 2),
        number("ndiasnocob", &R::ndiasnocob, 15, 2), number("nmtointeto", &R::nmtointeto, 15, 2, "0"),
        day("dfecinicor", &R::dfecinicor),           day("dfecultcal", &R::dfecultcal),
        text("tipo", &R::tipo, 1, "N"),              number("totalcargo", &R::totalcargo, 15, 2, "0"),
        number("nintecobra", &R::nintecobra, 15, 2, "0"),
    };
    return c;
}

// Despite its name it creates nothing: it removes the rows of one member's operation in place, and
// the remaining rows keep their order. With no match the list is unchanged, so calling it twice is
// harmless. Iterators and indexes taken before the call must not be used after it.
void crea_cursorplani(std::vector<NewInstalment>& cursor, const QString& member, const QString& operation) {
    // The arguments are trimmed once here and the row's fields in the comparison, so padding on
    // either side does not hide a match: "15  " finds "15".
    const QString m = member.trimmed(), op = operation.trimmed();
    // Both keys must match. With rows (A, 1), (A, 2) and (B, 1), a call for A and 1 removes only
    // the first; A's other operation and B's row stay.
    std::erase_if(cursor, [&](const NewInstalment& r) { return r.cidasociad.trimmed() == m && r.cnumoperac.trimmed() == op; });
}

}  // namespace cashdesk::window
