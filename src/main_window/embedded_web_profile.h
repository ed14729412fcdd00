#pragma once
// The one web profile of every embedded page and browser: off the record (nothing of the service's
// pages is written to disk), built-in pages served through "localwww:", links of unknown schemes
// never handed to the desktop, no windows opened by scripts.

class QWebEngineProfile;

// Created on first use, owned by the application object.
QWebEngineProfile* embeddedWebProfile();

// Accept-Language of every page's requests from the application's current default locale.
void updateEmbeddedWebLanguage();
