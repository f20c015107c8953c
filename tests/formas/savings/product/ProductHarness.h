#pragma once
// The product screen without its pages, for tests: the real maintenance group over
// decdeducci, driven by the reading and writing of the product record, with a set of
// control values where the screen has its widgets. Saving, reading again and deleting
// run the group's own statements and transaction.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/savings/product/ProductReader.h"
#include "formas/savings/product/ProductWriter.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"

class ProductHarness : public frmsimplenor, public MaintenanceCallbacks {
public:
    explicit ProductHarness(const ProductColumnList& list)
        : reader(db(), list), writer(list), context{QDateTime(QDate(2024, 5, 2), QTime(10, 20, 30)), "ANA"} {
        setObjectName(QStringLiteral("dcfpdeducc"));
        grp = new cmgmantenimie(this);
        grp->setCallbacks(this);
    }

    cmgmantenimie* grp;
    ProductReader reader;
    ProductWriter writer;
    ProductWriteContext context;
    ProductControls controls;   // what the widgets hold
    ProductView view;           // the last row shown
    SaveStatement last;         // the last statement handed to the group

    void met_ejeciniciar() override {
        reader.start();
        const ProductGroupSettings s = reader.settings();
        grp->propnombretabla = s.propnombretabla;
        grp->propcampostabla = s.propcampostabla;
        grp->prop_ordentabla = s.prop_ordentabla;
        grp->propdescritabla = s.propdescritabla;
        grp->vpbc_filtrdatos = s.vpbc_filtrdatos;
    }
    void met_actuobjssql() override {
        view = reader.read(grp->row());
        controls = view.controls;
    }
    void met_actuobjsinc() override { controls = reader.newProduct(); }
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override {
        s = writer.statement(controls, a, context);
        last = s;
        return true;
    }
    bool met_procpossalv(MaintenanceAction) override {
        if (!writer.recordsRestriction(controls)) return true;
        QString why;
        if (writer.recordRestriction(db(), controls, &why)) return true;
        prp_cmensajein = why;
        return false;
    }
};

// Tests of the product screen's cycle: a user with every right on its option.
class ProductTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = QStringLiteral("0402003    ");
        g.vpbcnomfor = "dcfpdeducc";
        grantRights("ANA", "0402003", {1, 2, 3, 4, 5});
    }

    // This database's probes with a given client code.
    static ProductColumnList listFor(const QString& client, bool sinpe = false) {
        Installation in = Installation::current();
        in.clientCode = client;
        return ProductColumnList::build(in, sinpe);
    }
};
