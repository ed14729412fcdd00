// Script of the how-to pages: the selector that shows one section (and, in the dictionary, one
// sub-section) at a time, and the page's links into the client.
var howto = {
    launchRules: function (rules) { client.launchBrowser("client://rules/" + rules); },
    cachier: function () { client.launchBrowser("client://my-account"); },
    faq: function () { client.launchBrowser("client://help"); }
};

$(function () {
    function switcher(links, panes, attribute) {
        $(links).on("click", function (event) {
            event.preventDefault();
            $(panes).addClass("hidden");
            $("#" + $(this).data(attribute)).removeClass("hidden");
            $(links).removeClass("selected");
            $(this).addClass("selected");
        });
    }
    switcher(".selector a", ".section", "section");
    switcher(".subselector a", ".subsection", "subsection");
});
