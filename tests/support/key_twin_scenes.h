#pragma once
// The client's real widgets as the keyboard's twin runs them (KeyTwin): each scene builds one page of the main
// window with the boxes the player opens from it, and tells the twin what the page sends to the service. A table
// invitation that the twin makes come by itself joins the table when answered Yes; on the table's page its seat box
// then shows as the answer.
//
// The names a script clicks (object names, "[box title] button text"):
// - loginForm: the login form (loginEdit, passwordEdit, loginButton, createUserButton).
// - screenNameBox: the login form, whose login asks for the screen name in a box with a field
//   ([Set screen name] screennameEdit, setButton).
// - tablePage: the table's side bar (leaveButton, the table chat's chatInput and send); Leave opens the Leave
//   question ([Leave Table] Yes, No); an invitation answered Yes shows the seat box ([You have been seated]
//   playButton, leaveButton).
// - tableList: the lobby's table list (lobbyTreeView, rows 0 to 4, the fourth "Pine" too dear to join: a Join
//   Failed box asks for a deposit), its filter check boxes and search field, and the lobby chat (chatInput).
// - settings: the preferences page (check boxes, the language and tile combo boxes, setAvatarButton, which opens the
//   avatar chooser [Choose Avatar]).
// - findFriend: the friends page's find form (friendSearchEdit, searchButton), which opens the search box.
// - accountBrowser: a button myAccount opens the client's browser on a local page with a form (web:#name,
//   web:#note, web:#agree, web:#save, web:#cancel, web:#more) and more than a screen of text (web:#intro).
// - lobbyAndTable: the lobby's page (the table list, practiceButton, the side page with the same form, the lobby
//   chat) and a table's page (its side bar, the table chat); "came page" opens the table's page, with its seat box,
//   as the answer to the player's last input, as does Yes to an invitation: at once, or at his pause while he types
//   into a field.

class QString;
class QWidget;

namespace mahjong::test {

class KeyTwin;

namespace scenes {

void loginForm(KeyTwin& twin, QWidget* page);
void screenNameBox(KeyTwin& twin, QWidget* page);
void tablePage(KeyTwin& twin, QWidget* page);
void tableList(KeyTwin& twin, QWidget* page);
void settings(KeyTwin& twin, QWidget* page);
void findFriend(KeyTwin& twin, QWidget* page);
// The pages load "localwww:/account_form.html" from the test's web tree (see web_test::useTestWebTree).
void accountBrowser(KeyTwin& twin, QWidget* page);
void lobbyAndTable(KeyTwin& twin, QWidget* page);

} // namespace scenes

} // namespace mahjong::test
