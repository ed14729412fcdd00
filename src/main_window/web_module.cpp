// The web module's entry (see web_pieces.h): the one symbol the client looks up when it opens the
// module.
#include "main_window/embedded_browser.h"
#include "main_window/embedded_web_page.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/web_pieces.h"

namespace {

class EngineWebPieces : public WebPieces
{
public:
    EmbeddedPage* createPage(QWidget* parent) override { return new EmbeddedWebPage(parent); }
    EmbeddedBrowserDialog* createBrowser(QWidget* parent) override { return new EmbeddedBrowser(parent); }
};

} // namespace

extern "C" Q_DECL_EXPORT WebPieces* mahjongCreateWebPieces()
{
    // Before the engine starts, which is when the first page makes the profile.
    LocalWwwSchemeHandler::registerScheme();
    static EngineWebPieces pieces;
    return &pieces;
}
