/*
 * Builds the list of column boxes that describes the member listing, then answers questions about
 * it. listingBoxes appends the boxes in result order; Builder hands back the new box, and column,
 * text and join fill it and return it, so calls nest. The client and the switches decide widths,
 * columns and visibility, but a hidden box stays in the list with shown false. A last pass derives
 * the spreadsheet headings. Some names occur twice, which findBox and lineWidth each have to allow
 * for.
 */
#include "MemberListingBoxes.h"

namespace members::listing {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

struct Builder {
    std::vector<ListingBox>& boxes;
    // The reference points into the vector, so it is good only while the vector does not
    // reallocate; finish with a box before adding the next.
    ListingBox& add(const char* name, const char* caption, int counted, bool boxPass = false) {
        ListingBox b;
        b.name = u(name);
        b.caption = u(caption);
        b.counted = counted;
        b.boxPass = boxPass;
        boxes.push_back(b);
        return boxes.back();
    }
};

ListingBox& column(ListingBox& b, const char* name, const QStringList& sources, Shape shape, int width) {
    // The box's name is copied into the column, so it must be set before columns are added.
    // Columns appear in the order of these calls.
    b.columns.push_back({u(name), sources, shape, width, b.name});
    return b;
}
ListingBox& text(ListingBox& b, const char* name, const char* source, int width) {
    return column(b, name, {u(source)}, Shape::Text, width);
}
ListingBox& join(ListingBox& b, const char* table, const char* on) {
    // A box holds one join; a second call would replace the first. The table name must be the
    // prefix used in the box's sources, since both go into the same query.
    b.table = u(table);
    b.on = u(on);
    return b;
}

}  // namespace

std::vector<ListingBox> listingBoxes(const Installation& in, const ListingSwitches& sw, const QString& workCentreWord,
                                     bool exporting) {
    std::vector<ListingBox> boxes;
    // The code below adds 72 boxes, so the vector never reallocates while it is being filled.
    // Raise this figure if the boxes come to exceed it.
    boxes.reserve(80);
    Builder add{boxes};
    const bool c0114 = in.isClient({"0114"});

    text(add.add("Check1", "Id.", 0, true), "Identificación", "m.cidasociad", in.isClient({"0478"}) ? 13 : 12);
    {
        ListingBox& b = add.add("Check2", "Nombre", 60, true);
        // With split names the value is put together from three member columns, in the order given
        // here; otherwise the ready-made full name is read. Both ways the column keeps its name
        // and width, so the rest of the listing need not know which was used.
        if (sw.splitNames) column(b, "Nombre del Asociado", {u("m.capellido1"), u("m.capellido2"), u("m.cnombasoci")}, Shape::SplitName, 60);
        else text(b, "Nombre del Asociado", "m.cnombrecom", 60);
    }
    text(add.add("Check3", "Teléfono del Trab.", 10, true), "TelWTrabW", "m.cteletraba", 10);
    text(add.add("Check4", "Número Cédula", 0, true), "Cédula #W", "m.ccedulasoc", in.isClient({"0311"}) ? 20 : 15);
    join(text(add.add("Check5", "Institución", 25, true), "Institución", "asinttrab.cnombinsti", 25), "asinttrab",
         "asinttrab.cinstasoc = m.cinstuasoc");
    {
        ListingBox& b = add.add("Check6", "", 25, true);
        b.caption = workCentreWord;
        // The heading is the installation's own word, a QString, so the column is pushed directly
        // instead of through column(), and the box name has to be given by hand.
        b.columns.push_back({workCentreWord.trimmed(), {u("asdivision.cnombdivis")}, Shape::Text, 25, b.name});
        join(b, "asdivision", "asdivision.cidivision = m.cidivision");
    }
    join(text(add.add("Check7", "Centro Servicio o Dep.", 25, true), "Centro de Servicio", "asdepartam.cnombdepto", 25),
         "asdepartam", "asdepartam.cinstdepto = m.cinstdepto");
    // The width of 11 is ten characters of date plus the blank that DateBlank adds: "05/03/2024 ".
    // The plain Date boxes further down use 10.
    column(add.add("Check8", "Ingreso a la Institución", 11, true), "IngWInstW", {u("m.dfechaingc")}, Shape::DateBlank, 11);
    column(add.add("Check9", "Ingreso a la Entidad", 11, true), "IngWEntidad", {u("m.dfechainga")}, Shape::DateBlank, 11);
    column(add.add("Check10", "Salida de la Entidad", 11, true), "FecWSalida", {u("m.dfechasali")}, Shape::DateBlank, 11);
    join(text(add.add("Check11", "Condición Laboral", 20, true), "Condición Laboral", "ascondlabo.cnombcondl", 20),
         "ascondlabo", "ascondlabo.ccondlabor = m.ccondlabor");
    join(text(add.add("Check12", "Tipo de Deducción", 12, true), "Deducción", "astipoplan.cnombtipop", 12), "astipoplan",
         "astipoplan.ctipoplani = m.ctipoplani");
    join(text(add.add("Check13", "Estatus", 20, true), "Status", "ascondasoc.cnombconda", 20), "ascondasoc",
         "ascondasoc.ccondasoci = m.ccondasoci");
    join(text(add.add("Check14", "Profesión", 20, true), "Profesión", "asprofesia.cnombprofe", 20), "asprofesia",
         "asprofesia.cprofesaso = m.cprofesaso");
    join(text(add.add("Check15", "Forma de Pago", 12, true), "Forma Pago", "asformpago.cnombforma", 12), "asformpago",
         "asformpago.cformapago = m.cformapago");
    join(text(add.add("Check16", "Condición Afiliado", 20, true), "Condición Afiliado", "ascondeleg.cnombconde", 20),
         "ascondeleg", "ascondeleg.ccondelega = m.ccondelega");
    column(add.add("Check17", "Fecha Nacimiento", 10, true), "FecWNacimi", {u("m.dfechanaci")}, Shape::Date, 10);
    text(add.add("Check18", "Sexo", 0, true), "Sexo", "m.csexoasoci", 4);
    column(add.add("Check19", "Edad", 0, true), "Edad", {u("m.dfechanaci")}, Shape::Age, 4);
    column(add.add("Check20", "Fecha Renuncia", 10, true), "FecWRenunc", {u("m.dfecharenu")}, Shape::Date, 10);
    // Reads the same member column as Check10, but as Date, without the trailing blank.
    column(add.add("Check21", "Fecha Liquidación", 10, true), "FecWLiquid", {u("m.dfechasali")}, Shape::Date, 10);
    join(text(add.add("Check22", "Grupo de Interés", 16, true), "Grupo de Interés", "asgrupinte.ccodgrupos", 16),
         "asgrupinte", "asgrupinte.ccodgrupos = m.ccodgrupos");
    // A subquery instead of a join: MIN yields exactly one text even if several ascategoas rows
    // carry the code, so the member is not repeated, and null if none does. The next box looks in
    // the same table through its other code column, which one shared join could not serve.
    text(add.add("Check23", "Categoría Externa", 0, true), "Categoría ExtW",
         "(SELECT MIN(k.cdescricat) FROM ascategoas k WHERE k.ccodigocat = m.ccodigocat)", 14);
    text(add.add("Check24", "Categoría Interna", 0, true), "Categoría IntW",
         "(SELECT MIN(k.cdescrica2) FROM ascategoas k WHERE k.ccodigoca2 = m.ccodigoca2)", 14);
    {
        // The width counted in the line and the width of the column are independent: client 0010
        // counts 55 here, yet its column below is 70 wide.
        ListingBox& b = add.add("Check25", "Zona Geográfica", in.isClient({"0010"}) ? 55 : 15, true);
        // Three layouts: separate province, canton and district columns, one wide column, or the
        // geografia text. The first two have no sources and stay blank until they are filled after
        // the query.
        if (in.isClient({"0114", "0317"})) {
            for (const char* n : {"Provincia", "Cantón", "Distrito"}) column(b, n, {}, Shape::Blank, 15);
        } else if (in.isClient({"0010", "0009", "0444"})) {
            column(b, "Zona_Geográfica", {}, Shape::Blank, 70);
        } else {
            text(b, "Zona Geográfica", "geografia.detalle", 15);
        }
        // The join depends on the client, not on the layout: 0317 and the clients with the wide
        // column keep it although none of their columns reads geografia.
        if (!c0114) join(b, "geografia", "geografia.codigo = m.czonageogr");
    }
    column(add.add("Check26", "Salario Bruto", 10, true), "Salario_Bruto", {u("m.nsalarioas")}, Shape::Number, 14);
    column(add.add("Check27", "Salario Neto", 10, true), "Salario_Neto", {u("m.nsalarione")}, Shape::Number, 14);
    // The ctipo condition belongs to the join: without it, a gecodigosv row of another type with
    // the same code would match as well and repeat the member.
    join(text(add.add("Check28", "Puesto", 20, true), "Puesto", "gecodigosv.cdetalle", 20), "gecodigosv",
         "gecodigosv.ccodigo = m.ccodpuesto AND gecodigosv.ctipo = '04'");
    {
        ListingBox& b = add.add("Check29", "Correo Electrónico", 0, true);
        // Slashed writes its second source first, so sources A and B print as "B/A": here
        // cemailaso2 comes before cemailasoc.
        if (in.isClient({"0090"})) column(b, "Correo Electrónico", {u("m.cemailasoc"), u("m.cemailaso2")}, Shape::Slashed, 80);
        else text(b, "Correo Electrónico", "m.cemailasoc", 50);
    }
    join(text(add.add("Check30", "Motivos de Salida", 20, true), "Motivo de Salida", "asmotivliq.cdescripli", 20),
         "asmotivliq", "asmotivliq.ccodigomot = m.ccodigomot");
    // Only the column widens for an export; the box still counts 60 in the line width.
    column(add.add("Check31", "Dirección", 60, true), "Dirección", {u("m.cdireccaso")}, Shape::Trimmed, exporting ? 250 : 60);
    // Boxes 32 to 35 are entered here without columns to hold their place in the numbered pass.
    // Their columns come from second entries of the same name further down, which puts them later
    // in the result. Keep the counted widths of both entries equal.
    add.add("Check32", "Turno", 40, true);
    add.add("Check33", "Linea", 20, true);
    add.add("Check34", "Meses de Afiliación", 10, true);
    add.add("Check35", "Cantidad Hijos", 15, true);
    // This name and the next begin with a small "c". Names are compared case-sensitively, so a
    // ticked set holding "Check36" would not select this box.
    text(add.add("check36", "Teléfono de Habitación", 20, true), "TelWHabitW", "m.cteledomic", 10);
    text(add.add("check37", "Teléfono Celular.", 20, true), "TelWCelW", "m.ctelecelul", 10);
    {
        ListingBox& b = join(text(add.add("Check38", "Tipo de Contrato", 40, true), "Contrato", "astipcontr.cdesccontr", 20),
                             "astipcontr", "astipcontr.ctipocontr = m.ctipocontr");
        b.shown = in.isClient({"0094"});
    }
    join(text(add.add("Check39", "Cuenta Bancaria", 20, true), "Cuenta Bancaria", "asctasbanc.cctabancas", 20), "asctasbanc",
         "asctasbanc.cidasociad = m.cidasociad");
    column(add.add("Check40", "Tarjeta", 20, true), "Número de Tarjeta", {}, Shape::Blank, 20);
    text(add.add("Check41", "Número Beneficiario", 0, true), "Beneficiario", "m.cebenefici", 20).shown = in.isClient({"0104"});

    // The boxes after the first forty-one, in the order their columns follow.
    join(text(add.add("Check32", "Turno", 40), "Turno", "asturnospr.cdetaturno", 20), "asturnospr",
         "asturnospr.ccodturnos = m.ccodturnos");
    join(text(add.add("Check33", "Linea", 20), "Linea", "aslineapro.cdetalinpr", 20), "aslineapro",
         "aslineapro.ccodlinpro = m.ccodlinpro");
    {
        ListingBox& b = join(text(add.add("chkzonas", "Zona", in.isClient({"0191"}) ? 15 : 0), "Cantón",
                                  "asviazonas.cdescriplu", 60),
                             "asviazonas", "asviazonas.cidviazona = m.cidviazona");
        b.shown = in.isClient({"0191"});
    }
    // Used for both the counted width and the visibility of the boxes below, so elsewhere they are
    // hidden and count 0.
    const bool c0186 = in.isClient({"0186"});
    join(text(add.add("chkescolaridad", "Escolaridad", c0186 ? 15 : 0), "Escolaridad", "asescolari.cdetallesc", 60), "asescolari",
         "asescolari.cidescolar = m.cidescolar").shown = c0186;
    join(text(add.add("chkvivienda", "Tipo Vivienda", c0186 ? 15 : 0), "Tipo vivienda", "astipovivi.cdescripci", 60), "astipovivi",
         "astipovivi.cidviviend = m.cidviviend").shown = c0186;
    // Counts 0 even where it is shown, so ticking it leaves the line width as it was although its
    // column is 60 wide.
    join(text(add.add("chknacional", "Nacionalidad", 0), "Nacionalidad", "asnacional.cnombnacio", 60), "asnacional",
         "asnacional.cnacionaso = m.cnacionaso").shown = c0186;
    // Needs both the client and the usury-law switch; either alone leaves the box hidden.
    column(add.add("Check54", "Firmó acuerdo Ley Usura", 0), "Firmó acuerdo Usura", {u("m.cfirmacusu")}, Shape::YesNo, 20).shown =
        c0186 && sw.usuryLaw;
    column(add.add("Check55", "Asociado en margen con Ley de Usura", 0), "Asociados en margen de ley", {u("m.casomarley")},
           Shape::YesNo, 20)
        .shown = c0186 && sw.usuryLaw;
    column(add.add("Check35", "Cantidad Hijos", 15), "Cant_Hijos", {u("m.ncanthijos")}, Shape::Number, 14);
    join(text(add.add("chkSubdeparta", "Sub Departamento", 60), "Sub Departamento", "assubdepar.cnombsubde", 60), "assubdepar",
         "assubdepar.ccodsubdep = m.ccodsubdep");
    // The order of the sources matters: entry first, then resignation. From 15/01 to 02/03 two
    // month boundaries are crossed, which gives 2.
    column(add.add("Check34", "Meses de Afiliación", 10), "MESES_AFIL", {u("m.dfechainga"), u("m.dfecharenu")}, Shape::Months, 11);
    text(add.add("chkTelOfic", "Teléfono Oficina", 10), "TelWOficinaW", "m.cteletraba", 10).shown = in.isClient({"0386"});
    text(add.add("chkCorreoAso", "Correo Electrónico 2", 0), "Correo Electrónico 2", "m.cemailaso2", 100).shown =
        in.isClient({"0386", "0362", "0121", "0358"});
    text(add.add("Check45", "Núm Cédula Real", 0), "Céd Real #W", "m.ccedulreal", 20).shown = in.isClient({"0017"});
    {
        // This box and Check52 have opposite conditions, so an installation sees exactly one of
        // them. That matters because both give a column called FecWIngreso; they differ in the
        // leaving date, dfecharenu here and dfechultsa there.
        ListingBox& b = add.add("Check48", "Fecha Ingreso y Salida", 0);
        column(b, "FecWIngreso", {u("m.dfechainga")}, Shape::DateDash, 11);
        column(b, "FecWSalida", {u("m.dfecharenu")}, Shape::DateDash, 11);
        b.shown = !in.isClient({"0233"});
    }
    {
        ListingBox& b = add.add("Check52", "Fecha Ingreso y Última Salida", 0);
        column(b, "FecWIngreso", {u("m.dfechainga")}, Shape::DateDash, 11);
        column(b, "FecWUltima Salida", {u("m.dfechultsa")}, Shape::DateDash, 11);
        b.shown = in.isClient({"0233"});
    }
    column(add.add("Check53", "Firmó Contrato Crédito Varevud ir Evovu", in.isClient({"0108"}) ? 20 : 0), "Varevud ir Evovu",
           {u("m.cfirmgesli")}, Shape::YesNo, 20)
        .shown = in.isClient({"0108"});
    text(add.add("Check49", "Acta de Afiliación", 0), "Acta", "m.nafilianum", 10);
    // Client 0114 gets three boxes whose columns read nothing from the database: Fixed puts one
    // text supplied by the run on every row.
    for (const auto& [name, caption, heading] : {std::tuple{"Check42", "Provincia", "Provincia"},
                                                 std::tuple{"Check43", "Cantón", "Cantón"},
                                                 std::tuple{"Check44", "Distrito", "Distrito"}}) {
        ListingBox& b = add.add(name, caption, c0114 ? 16 : 0);
        column(b, heading, {}, Shape::Fixed, 15);
        b.shown = c0114;
    }
    // chk_carne, chkCarne and Check56 all print m.ccarneaso, and the first two names differ only
    // by underscore and capital. Their client lists do not overlap; keep it so when adding a
    // client, or the card number is offered twice.
    text(add.add("chk_carne", "No. Carné", in.isClient({"0478"}) ? 15 : 0), "No. Carné", "m.ccarneaso", 20).shown =
        in.isClient({"0478"});
    const bool cards = in.isClient({"0424", "0379", "0444"});
    text(add.add("chkCarne", "Carné", cards ? 15 : 0), "Carné", "m.ccarneaso", 20).shown = cards;
    {
        ListingBox& b = add.add("chkFirmContr", "Fecha y firma del contrato de crédito.", 0);
        column(b, "Fecha_de_Firma_del_Contrato", {u("m.dfecfircon")}, Shape::DateNA, 10);
        // Compares the complete client code, unlike the other boxes, which pass four-character
        // codes to isClient.
        b.shown = in.clientCode == QStringLiteral("050900");
    }
    text(add.add("Check56", "Carne Asociado", 0), "Carnet Asociado", "m.ccarneaso", 20).shown = in.isClient({"0101"});
    {
        ListingBox& b = add.add("Chk_subsidio", "Nivel de subsidio", 0);
        // Both the member's own code and the joined percentage are read, because Subsidy has to
        // choose between two fixed texts and a percentage.
        column(b, "Subsidio", {u("m.ccodsubsid"), u("assubsidio.nporcentaj")}, Shape::Subsidy, 20);
        join(b, "assubsidio", "assubsidio.ccodsubsid = m.ccodsubsid");
        b.shown = in.isClient({"0336"});
    }
    // The additional information, filled after the query.
    column(add.add("CheckRedes", "Redes sociales", 0), kNetworks, {}, Shape::Blank, 120).shown = sw.additionalInfo;
    // The column names of these boxes come from the shared constants in the header, so that the
    // step filling them after the query can use the same names. Without sources they add nothing
    // to the query itself.
    column(add.add("CheckCondiPer", "Condición personal", 0), kPersonalCondition, {}, Shape::Blank, 220).shown = sw.additionalInfo;
    column(add.add("chkVehiculo", "Vehículo propio", 0), kVehicle, {}, Shape::Blank, 2).shown = sw.additionalInfo;
    // Beneficiaries need their own switch on top of the general one for additional information.
    column(add.add("checkBenefi", "Beneficiarios", 0), kBeneficiaryNames, {}, Shape::Blank, 220).shown =
        sw.additionalInfo && sw.beneficiaries;
    {
        ListingBox& b = add.add("checkCondConyu", "Condición beneficiarios y cónyuge", 0);
        // One tick brings all four columns, in this order, and the box adds nothing to the line
        // width.
        column(b, "discapacidades", {}, Shape::Blank, 220);
        column(b, "NOMBRE_CÓNYUGE", {}, Shape::Blank, 220);
        column(b, "SEXO_CÓNYUGE", {}, Shape::Blank, 150);
        column(b, "DISCAPACIDADES_CÓNYUGE", {}, Shape::Blank, 220);
        b.shown = sw.additionalInfo && sw.otherBeneficiary;
    }

    // Spreadsheet headings that differ from the caption.
    static const std::pair<const char*, const char*> kSheet[] = {
        {"Check1", "Id"}, {"Check2", "Nombre"}, {"Check4", "Número Cédula"}, {"Check45", "Núm Cédula Real"},
        {"chkTelOfic", "Tel.Oficina"}, {"chkzonas", "Cantón"}, {"Check54", "Firmó acuerdo Usura"},
        {"Check55", "Asociados en margen de ley"}, {"chkFirmContr", "Fecha firma de Contrato"}, {"CheckRedes", "Redes Sociales"},
        {"chkVehiculo", "Cuenta con vehículo propio"}, {"checkBenefi", "Nombre beneficiarios"}, {"chkescolaridad", "Escolaridad"},
        {"chkvivienda", "Tipo vivienda"}};
    // The default heading is the caption without its dots: "No. Carné" becomes "No Carné". An
    // entry in kSheet then replaces it. This has to run after all boxes are added, and since it
    // goes by name, both entries of a repeated box are treated alike.
    for (ListingBox& b : boxes) {
        // Works on a copy because remove() changes the string in place, and the caption shown
        // beside the box must keep its dots.
        QString h = b.caption;
        h.remove(u'.');
        b.sheetHeading = h.trimmed();
        for (const auto& [name, heading] : kSheet)
            if (b.name == u(name)) b.sheetHeading = u(heading);
    }
    return boxes;
}

// Gives null for an unknown name. The result points into the caller's vector, so it must not be
// used after that vector is changed or destroyed.
const ListingBox* findBox(const std::vector<ListingBox>& boxes, const QString& name) {
    // The boxes 32 to 35 appear twice: in the box pass (no column) and after it; the one
    // with columns is the box as the user sees it.
    const ListingBox* found = nullptr;
    // The first match is taken, and a later one replaces it only if it has columns. For Check33
    // the empty entry is found first and then gives way to the one with aslineapro; a name whose
    // only entry has no columns is still found.
    for (const ListingBox& b : boxes)
        if (b.name == name && (!found || !b.columns.empty())) found = &b;
    return found;
}

// Sums what the boxes count, not their column widths. Check1 and Check2 give 0 + 60 = 60, the
// starting value in ListingChoices; ticking Check3 as well makes it 70.
int lineWidth(const std::vector<ListingBox>& boxes, const QSet<QString>& ticked) {
    int width = 0;
    QSet<QString> counted;
    for (const ListingBox& b : boxes) {
        // A hidden box is ignored even if its name is ticked. The set of names already counted
        // keeps a repeated box from counting twice: Check32 adds 40, not 80.
        if (!b.shown || !ticked.contains(b.name) || counted.contains(b.name)) continue;
        counted.insert(b.name);
        width += b.counted;
    }
    return width;
}

}  // namespace members::listing
