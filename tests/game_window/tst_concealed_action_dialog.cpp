// The column of concealed actions: the buttons each offer set shows, the picking state, the signals
// and re-translation.

#include "test_main.h"

#include "marking_translator.h"

#include "game_window/concealed_action_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// These are object names. The order here sets the order of the results in visibleButtons and of
// the texts in languageChange, so the expected lists below must follow it.
const char* const buttonNames[] = {"riichiButton", "kongButton", "pongToKongButton", "replaceBonusButton", "cancelButton"};

// isVisibleTo asks whether a button would show if the dialog did. The tests never show the dialog,
// so isVisible would be false for each button. The found pointer is used directly, so each listed
// name has to exist.
QStringList visibleButtons(const ConcealedActionDialog& dialog)
{
    QStringList names;
    for (const char* name : buttonNames) {
        if (dialog.findChild<QPushButton*>(QLatin1String(name))->isVisibleTo(&dialog))
            names << QLatin1String(name);
    }
    return names;
}

meld_offer_vector offersOf(const QList<int>& types)
{
    meld_offer_vector offers;
    // The tile is the same for each offer, as the tests vary just the kind of meld.
    for (int t : types)
        offers.push_back(meld_offer{static_cast<meld>(t), tile(3)});
    return offers;
}

} // namespace

class TestConcealedActionDialog : public QObject
{
    Q_OBJECT

private slots:
    void offers_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("buttons");

        QTest::newRow("none") << QList<int>{} << QStringList{};
        // The offers come as kong, riichi, but the result lists riichi first because it follows
        // buttonNames.
        QTest::newRow("kong and riichi") << QList<int>{KONG, RIICHI} << QStringList{"riichiButton", "kongButton"};
        QTest::newRow("all four") << QList<int>{BONUS, PONG_TO_KONG, KONG, RIICHI}
                                  << QStringList{"riichiButton", "kongButton", "pongToKongButton", "replaceBonusButton"};
        // These four kinds have no button in this column, so offers of them leave it empty.
        QTest::newRow("claims show nothing") << QList<int>{CHOW, PONG, MAHJONG, PAIR} << QStringList{};
        QTest::newRow("offered twice") << QList<int>{KONG, KONG} << QStringList{"kongButton"};
    }

    void offers()
    {
        QFETCH(QList<int>, types);
        ConcealedActionDialog dialog(nullptr);
        // Starting from the picking state makes setOffers prove that it also hides the cancel
        // button, which is in none of the expected lists.
        dialog.showCancelOnly();
        dialog.setOffers(offersOf(types));
        QTEST(visibleButtons(dialog), "buttons");
    }

    void pickingShowsCancelOnly()
    {
        ConcealedActionDialog dialog(nullptr);
        dialog.setOffers(offersOf({KONG, BONUS}));
        dialog.showCancelOnly();
        QCOMPARE(visibleButtons(dialog), QStringList{"cancelButton"});
        // The same offers are set again to show that setOffers alone leaves the picking state.
        dialog.setOffers(offersOf({KONG, BONUS}));
        QCOMPARE(visibleButtons(dialog), (QStringList{"kongButton", "replaceBonusButton"}));
    }

    void buttonSignals_data()
    {
        QTest::addColumn<QString>("button");
        // An index into the list of counts in buttonSignals, so both have to keep the same order.
        QTest::addColumn<int>("signal");
        QTest::newRow("riichi") << "riichiButton" << 0;
        QTest::newRow("kong") << "kongButton" << 1;
        QTest::newRow("pong to kong") << "pongToKongButton" << 2;
        QTest::newRow("flower") << "replaceBonusButton" << 3;
        QTest::newRow("cancel") << "cancelButton" << 4;
    }

    void buttonSignals()
    {
        QFETCH(QString, button);
        QFETCH(int, signal);
        ConcealedActionDialog dialog(nullptr);
        QSignalSpy riichi(&dialog, &ConcealedActionDialog::riichiSelected);
        QSignalSpy kong(&dialog, &ConcealedActionDialog::kongSelected);
        QSignalSpy pongToKong(&dialog, &ConcealedActionDialog::pongToKongSelected);
        QSignalSpy flower(&dialog, &ConcealedActionDialog::replaceFlowerSelected);
        QSignalSpy cancel(&dialog, &ConcealedActionDialog::cancelSelected);
        // click() works on an enabled button even when it isn't visible, so no offers are needed
        // first.
        dialog.findChild<QPushButton*>(button)->click();
        const QList<int> counts{int(riichi.size()), int(kong.size()), int(pongToKong.size()), int(flower.size()),
                                int(cancel.size())};
        QList<int> expected(5, 0);
        expected[signal] = 1;
        // Comparing the whole list checks that the right signal came exactly once and that the
        // other four stayed silent.
        QCOMPARE(counts, expected);
    }

    void languageChange()
    {
        ConcealedActionDialog dialog(nullptr);
        // The dialog exists before the translator is installed, so marked texts can only come from
        // re-translating its buttons.
        mahjong::test::MarkingTranslator translator({"ConcealedActionDialog"});
        translator.install();
        QStringList texts;
        for (const char* name : buttonNames)
            texts << dialog.findChild<QPushButton*>(QLatin1String(name))->text();
        // The translator goes before the comparison because a failing QCOMPARE leaves the function
        // at once.
        translator.remove();
        QCOMPARE(texts, (QStringList{"<Riichi>", "<Kong>", "<Pong to kong>", "<Replace flower>", "<Cancel>"}));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestConcealedActionDialog)
#include "tst_concealed_action_dialog.moc"
