// Script of every built-in page. Inside the client the object "client" comes from the client
// itself; opened in an ordinary browser, the page gets a stand-in that only says what a call
// would have done.
(function () {
    "use strict";
    if (typeof window.client === "undefined") {
        var knownTabs = ["welcome", "quickseat", "lobby", "tournament", "preferences", "chat"];
        window.client = {
            isDebug: true,
            mahjongHost: "",
            displayTab: function (tab) {
                if (knownTabs.indexOf(tab) >= 0)
                    alert("Display tab: " + tab);
                else
                    alert("Tab not supported: " + tab);
            },
            joinTable: function (path) { alert("Join table: " + path); },
            launchBrowser: function (url) { alert("Launch browser: " + url); },
            displayTournament: function (id) { alert("Display tournament: " + id); },
            close: function () { alert("Close"); }
        };
        window.addEventListener("load", function () { document.body.classList.add("browser"); });
    }
    if (!window.client.isDebug) {
        // Inside the client the page offers no browser menu.
        document.addEventListener("contextmenu", function (event) { event.preventDefault(); });
    }
})();

var welcome = {
    tournaments: function () { client.displayTab("tournament"); },
    lobby: function () { client.displayTab("lobby"); },
    riichiForFunAndFree: function () { client.joinTable("/Regular/ForFun/Riichi/Express/4/"); },
    practiceRiichi: function () { client.joinTable("/Practice/Riichi/4/"); },
    practiceInternatinal: function () { client.joinTable("/Practice/International/4/"); },
    practiceClassic: function () { client.joinTable("/Practice/Classic/4/"); },
    support: function () { client.displayTab("howto"); },
    cachier: function () { client.launchBrowser("client://my-account"); }
};

var support = {
    handHistory: function () { client.launchBrowser("client://my-account"); },
    cachier: function () { client.launchBrowser("client://my-account"); },
    extern: function () { client.launchBrowser("client://externsupport"); },
    faq: function () { client.launchBrowser("http://{host}/help.html"); },
    faqHowToDeposit: function () { client.launchBrowser("http://{host}/help.html#deposit"); },
    faqHowToWithdrawel: function () { client.launchBrowser("http://{host}/help.html#withdraw"); }
};
