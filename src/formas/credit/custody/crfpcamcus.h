#pragma once
// Guarantee documents of a loan (crgarantia, one row per operation number and owner): a
// deed, a pledge or another document with its values, number and dates, its data in the
// public registry, five lines of description, its owner (the member or an entity), its
// kind (internal or external) and the custody entity that keeps it. New documents are
// recorded here; a stored document only moves to another custody entity.
//
// Two kinds, settled when the screen opens:
//   - kind 1 (the menu): new documents belong to an entity ("E"); the operation number is
//     typed and a member may be given, typed or picked in the member look-up;
//   - kind 2 (opened by another screen with the arguments "2", the operation number and
//     the member id): new documents belong to that member ("A") for that operation, both
//     locked. The screen refuses to open in kind 2 unless both are given and found (the
//     loan in crprestamo, the member in asmaestras).
// A new document needs both dates, and a member id that names a member (kind 2: always);
// every code is saved zero-filled to its width. A member's document is not deleted while
// a loan has its operation number, nor when the loans cannot be read.
//
// Look-ups, hidden until called, each disabling the screen while shown: crbusdocu2 the
// members (the button cmdbuscaaso beside the member id), crbudocum2 the documents (the
// group's search; documents without a member too).
//
// Controls (objectName: column): txtcnumoperac cnumoperac, cmbccodigogar ccodigogar,
// txtnvalregara nvalregara, txtnvalprgara nvalprgara, txtcnumedocum cnumedocum,
// txtdfecdocume dfecdocume, txtdfevecdocu dfevecdocu, txtcnumertomo cnumertomo,
// txtcnumefolio cnumefolio, txtcnumerollo cnumerollo, txtcnumefinca cnumefinca,
// txtngradopren ngradopren, txtcdescriga1..5 cdescriga1..5, cmbccodcustod ccodcustod,
// opgctipogaran ctipogaran, opgcpertenece cpertenece, txtcdocurespa cdocurespa,
// txtcidasociad cidasociad, txtnombreaso (the member's name, never editable).
#include "clases/forms/CatalogueScreen.h"

#include <memory>

class frmbusquesql;

class crfpcamcus : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpcamcus(QWidget* parent = nullptr);
    ~crfpcamcus() override;

    int kind() const { return m_kind; }
    frmbusquesql* memberLookup() const { return m_memberLookup.get(); }
    frmbusquesql* documentLookup() const { return m_documentLookup.get(); }
    // The member look-up shown over the screen (the button beside the member id).
    void openMemberLookup();

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;
    void onPrint() override;

protected:
    bool load() override;
    bool init() override;
    void unload() override;
    bool moreSaveChecks() override;
    bool moreDeleteChecks() override;
    Value columnValue(const QString& column) const override;

private:
    bool settleKind();
    void buildLookups();
    void showMemberName();
    QString owner() const;

    int m_kind = 1;
    QString m_operation;   // kind 2: the operation and the member handed by the opener
    QString m_member;
    std::unique_ptr<frmbusquesql> m_memberLookup;
    std::unique_ptr<frmbusquesql> m_documentLookup;
};
