#pragma once
// External guarantee documents (crgaraexte): guarantee documents identified by their own
// number and tied to no loan, belonging to a member ("Si") or to an entity ("No"), with a
// guarantee type, a value, a document date, an optional due date and a description of up
// to 500 characters. The print lists the guarantee documents of loans (crgarantia).
//
// The owner option switches the layout: a member's document takes the member id (with
// the member search and the member-information button) and shows the member's full name;
// an entity's document takes the entity code and a typed description, which stays as
// typed. The save names every missing value (the first of number, guarantee type,
// document date and value, then the owner's name and code: up to three messages).
//
// The description is kept in two columns; the cut falls before any blanks at the 250th
// character, which go to the start of the second part, so the description reads back as
// typed.
//
// Controls (objectName: column): txtcnumdocume cnumdocume, opgcutilasoci cutilasoci,
// txtcidasociad cidasociad (with cmdbuscaaso and botoninfoaso), txtccodigoent ccodigoent,
// txtcdescrient cdescrient, cmbccodigogar ccodigogar, txtnvalordocu nvalordocu,
// txtdfechadocu dfechadocu, txtdfechavenc dfechavenc, edtdescripcion (both parts).
#include "clases/forms/CatalogueScreen.h"

#include <QString>
#include <utility>

class QPlainTextEdit;

class crfpdocume : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpdocume(QWidget* parent = nullptr);

    // The two stored parts of a description, and the description they read back as.
    static std::pair<QString, QString> splitDescription(const QString& description);
    static QString joinDescription(const QString& first, const QString& second);

    bool isMemberDocument() const;
    // The member search over the member id box; true when a member was chosen.
    bool searchMember();

    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    void onPrint() override;

protected:
    bool load() override;
    CodeOutcome emptyCodeLeft() override { return CodeOutcome::Accept; }
    Value columnValue(const QString& column) const override;

private:
    // The layout of an owner: which boxes show, their labels; with `editing`, which are
    // open; with `clear`, the owner's boxes emptied (a switch of the owner).
    void showOwner(bool member, bool editing, bool clear);
    void leaveMember();

    QPlainTextEdit* m_description = nullptr;
    class botoninfoaso* m_info = nullptr;
};
