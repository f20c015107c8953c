/*
 * Builds an ordered list of schema steps around the credit-line table and hands it to the caller;
 * no database connection is used here. Tables and added columns come first and the look-up indexes
 * are appended last, since an index needs its table and columns in place. The line's key column
 * comes from one shared definition, so its name and width stay equal in the tables that refer to a
 * line.
 */
#include "LineSchema.h"

#include "CreditCatalogues.h"
#include "LineColumns.h"
#include "schema/ColumnDef.h"

namespace schema::credit {

namespace {
// Latin-1 turns each byte into one character, so names passed here must stay plain ASCII; a UTF-8
// accented letter would come out as two characters.
QString s(const char* n) { return QString::fromLatin1(n); }
// A table that names a line should take its column from here: a narrower copy could not hold every
// code that the line table accepts.
ColumnDef line() { return text(kLineKey, kLineKeyWidth); }
}  // namespace

std::vector<Step> creditLineSteps() {
    // The composite keys let a line own several items but not the same one twice: in crtipotasa a
    // line may have ranges "01" and "02", while a second "01" collides. The columns given here for
    // crtipotasa and crtiemincr appear again in LineRangeSchema.cpp, so a change of width or
    // decimals has to be made in both places.
    std::vector<Step> st = {
        ensureTable(kLineTable, lineColumnDefs(), {kLineKey}),
        // The loans and their snapshots name their line.
        addColumns(s("crprestamo"), {line()}),
        addColumns(s("crhprestam"), {line()}),
        // What the line's lists read of the savings products.
        addColumns(s("decdeducci"), {flag(s("cdispocred")), flag(s("cacumcuota")), text(s("cprefijopr"), 4)}),
        // The credit parameters a new line inherits.
        addColumns(s("crparametr"),
                   {flag(s("cintereflu")), whole(s("nconsecope")), whole(s("nconsecsol")), flag(s("cdiscreglo")),
                    flag(s("cdistiempo")), flag(s("ctasarevis")), whole(s("nperiorevi")), flag(s("ccrerevolu")),
                    flag(s("cdesemprog")), text(s("cmodcalcin"), 2), text(s("ctipasient"), 3), text(s("ctipasianu"), 3),
                    amount(s("nintermora"), 9, 2), text(s("cajustarev"), 1), flag(s("ctransandb")),
                    flag(s("ctransache")), flag(s("ctransagir")), flag(s("ctransacxp")), amount(s("ntasapiso"), 9, 2),
                    text(s("ccuentinte"), 35), text(s("ccuentmora"), 35), text(s("ccuentacxc"), 35),
                    text(s("ccuentadxc"), 35), text(s("ccuentacxp"), 35), text(s("cinterxcob"), 35),
                    text(s("ccuentaicp"), 35), text(s("ccuentaaig"), 35), text(s("ccuentadcc"), 35)}),
        // The items attached to a line (their screens maintain them).
        ensureTable(s("crtipotasa"),
                    {line(), text(s("ccoditaint"), 4), amount(s("nrangoinic")), amount(s("nrangofina")),
                     amount(s("ntasarefer"), 12, 5), amount(s("ntasamargi"), 12, 5)},
                    {kLineKey, s("ccoditaint")}),
        ensureTable(s("crdispxlin"), {line(), text(s("cproductos"), 4), amount(s("npordispon"), 6, 2)},
                    {kLineKey, s("cproductos")}),
        ensureTable(s("crtiemincr"),
                    {line(), whole(s("nperiomini")), whole(s("nperiomaxi")), amount(s("nporcincre"), 5, 2),
                     text(s("cconsecuti"), 4), amount(s("nfacinccap"), 5, 2)},
                    {kLineKey, s("cconsecuti")}),
        // A reference line: the line that chose it stands in ccodlinref.
        pairTable(s("crrefexlin"), text(s("ccodlinref"), kLineKeyWidth)),
        ensureTable(s("crdisexced"), {line()}),
        // The records the line's lists read.
        ensureTable(s("crcodactec"), {text(s("ccodactivi"), 4), text(s("cdetactivi"), 60)}, {s("ccodactivi")}),
        ensureTable(s("asbenefaso"),
                    {text(s("ccodibenef"), 4), text(s("cdescbenef"), 60), flag(s("caplicacre")), date(s("dfechacrea"))},
                    {s("ccodibenef")}),
        ensureTable(s("cpprovedor"),
                    {text(s("ccodprovee"), 10), text(s("ccompania"), 100), flag(s("cligacredi")),
                     flag(s("cactivopro"), u'S'), text(s("cctabancar"), 30), text(s("ccodibanca"), 4),
                     text(s("ccuentacon"), 35)},
                    {s("ccodprovee")}),
    };
    // The existence reads of the delete and use checks, one index each.
    for (const char* table : {"crrequxlin", "crtipotasa", "crdispxlin", "crrefexlin", "crcarapxli", "crtiemincr",
                              "crsolicred", "crprestamo", "crgaraxlin", "crgestxlin", "crhsolicre", "crhprestam",
                              "crconcxlin", "crrecuxlin", "crdisexced"})
        st.push_back(lookupIndex(s(table), kLineKey));
    // The loop indexes crrefexlin by the line key; this one serves the opposite search, by the
    // line on the other side of the pair.
    st.push_back(lookupIndex(s("crrefexlin"), s("ccodlinref")));
    // These two columns lie outside the line table's key, so a search by either gets no help from
    // the key's index.
    st.push_back(lookupIndex(kLineTable, s("clineliqui")));
    st.push_back(lookupIndex(kLineTable, s("cprefijoli")));
    return st;
}

}  // namespace schema::credit
