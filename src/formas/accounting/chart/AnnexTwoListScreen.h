#pragma once
// What the two two-list screens of accounting annexes share (cofpanecue, annexes of
// accounts, and cofpaneran, annexes of ranges): a frmderechos over the annex headers of
// coanexocon that lists, reads, searches and writes only the annexes of its own kind.
//
// An annex is identified by its kind and its code together, and one code may exist
// under both kinds, so every statement names the kind: the navigation filter, the
// insert of a new annex, the condition of the header's delete, and, where the lines
// table carries the kind (coanexoran), the deletion and the insert of the lines. Without
// it, saving or deleting the annex "5" of one kind would reach the rows of the annex "5"
// of the other.
//
// The screen sets the origin, the master and the lines as frmderechos asks; the master's
// key column is ccodianexo, its description cdescripci.
#include "clases/forms/frmderechos.h"

class AnnexTwoListScreen : public frmderechos {
    Q_OBJECT
public:
    // `kind`: "1" annexes of accounts, "2" annexes of ranges.
    explicit AnnexTwoListScreen(const QString& kind, QWidget* parent = nullptr);

    const QString& kind() const { return m_kind; }

    // MaintenanceCallbacks (the class's own, then the kind).
    void met_iniciabarra() override;
    void met_inibarmante() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;

protected:
    // For a lines table that carries the kind of the annex (ctipoanexo): the assigned
    // items are read, replaced and written under this kind only.
    void setLinesCarryKind();

private:
    SqlFilter kindFilter() const;

    QString m_kind;
};
