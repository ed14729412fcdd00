<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AvatarDialog</name>
    <message>
        <source>Choose avatar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avatar images can only be 64x64 pixels (will be scaled down if larger)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is unreadable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is an invalid image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate Avatar Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to change avatar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatOutputWidget</name>
    <message>
        <source>(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComingEventPopup</name>
    <message>
        <source>Server will go down for maintenance in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are registered for tournament starting in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next tournament round starts in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current tournament round ends in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComingTournamentsWidget</name>
    <message>
        <source>Upcoming tournaments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompactCityView</name>
    <message>
        <source>Remaining tiles</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompactTableItem</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConcealedActionDialog</name>
    <message>
        <source>Riichi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong to kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace flower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConferenceView</name>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConferenceWidget</name>
    <message>
        <source>No error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undefined error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;ve been banned from this room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The room is password protected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a members only room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your nickname is already in use in this room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The room is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The room is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lobby chat unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table chat only available to players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The room doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 joined the chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left the chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been banned from the chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been banned from the chat due to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat due to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been banned from the chat by %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat by %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been banned from the chat by %2 due to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat by %2 due to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat is disconnected: the connection to the chat server was lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat is unavailable: logging in to the chat server failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat is unavailable: the chat server refused the login.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line full: a chat line takes at most %L1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat is unavailable: there is no connection to the chat server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat is unavailable: the chat room cannot be entered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>The server does not read what the client sends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server stopped answering</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionManager</name>
    <message>
        <source>Unable to establish secure connection to server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to port %1 on host %2 refused, retry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host %1 not found, retry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forbidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name already in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email already in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen name already taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have already chosen a screen name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid screen name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too long or too short screen name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen name not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already Seated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not registered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration not closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid state</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionMessageBoxes</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateUserForm</name>
    <message>
        <source>Create New User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateUserWindow</name>
    <message>
        <source>User name must contain between %1 and %2 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password must contain between %1 and %2 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeated password doesn&apos;t match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&apos;m over %L1 years old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I accept the &lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/terms&quot;&gt;terms and conditions&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address is invalid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>Debug info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Css</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload css</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1ms (min %2, max %3, mean %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rx: %1 b/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tx: %1 b/s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmbeddedBrowser</name>
    <message>
        <source>%p%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secure connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insecure connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmbeddedPageHost</name>
    <message>
        <source>This page cannot be shown: the client&apos;s web pages could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptySeatWidget</name>
    <message>
        <source>Waiting for player</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FriendDetailView</name>
    <message>
        <source>Friend Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player is seated at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FriendDetailWindow</name>
    <message>
        <source>Friend details for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 with status &quot;%2&quot;</source>
        <extracomment>%1 is availability type, %2 is user status message</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FriendSearchView</name>
    <message>
        <source>Friend search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FriendSearchWindow</name>
    <message>
        <source>Search error</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln user(s) found</source>
        <translation>
            <numerusform>%Ln user found</numerusform>
            <numerusform>%Ln users found</numerusform>
        </translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add item to friends list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FriendsRosterModel</name>
    <message>
        <source>%1 is %2</source>
        <extracomment>%1 is friend name, %2 is availability type</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2 with status &quot;%3&quot;</source>
        <extracomment>%1 is friend name, %2 is availability type, %3 is user status message</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>talkative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;unknown availability&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FriendsView</name>
    <message>
        <source>Add friends and see when they are online!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find friend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friend Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your friends list could not be loaded from the chat server.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FriendsWindow</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>%1 joined the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;ve been unseated from this table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table has been removed from server, press Ok to go back to lobby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kicked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You were kicked from the table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You do not have enough funds to play another hand.
Do you want to make a deposit now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server error occured and the tournament will be aborted.
Check tournament rules for details regarding the distribution of the prize pool.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server error occured and the game was aborted.
Your bet and fee will be repaid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You were kicked from the table as the server will be unavailable due to mainenance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to leave table %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You haven&apos;t added any friends yet. Click on player names where you see them or go to friends section in the lobby.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand ended in Mahjong!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand ended in washout!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table round ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament round ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tournament round has ended, press Ok to go back to lobby</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HighscoreModel</name>
    <message>
        <source>%1 - %L2 pts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HighscoreView</name>
    <message>
        <source>Players with the highest accumulated scores.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JoinDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accepting the tournament will withdraw the buy-in from your account. If you choose to unregister from the tournament at a later time, but before the tournament starts, the buy-in will be refunded to your account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You do not have sufficient funds in your account to play. Please deposit more money to your account to continue playing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LobbySummary</name>
    <message>
        <source>Lobby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest logins:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players online: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tables in play: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LobbyView</name>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>$0-$10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>$11-$50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>$51-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Practice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A single hand without prevalent wind
Wind rotation between every hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the east round is played
Prevalent wind is used
Final score is used for settlement calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>East only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two or four wind rounds, depending on ruleset, are played
Prevalent wind is used
Final score is used for settlement calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View all available tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalizationDb</name>
    <message>
        <source>Table(%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Log in to Mahjong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>You are not allowed to login, please contact support.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to verify your email first! Please check your inbox for verification email. Contact support if problem persists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have excluded yourself from playing. Contact support if this is incorrect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have made 6 wrong login attempts. For security reasons your account will be inactive for 10 minutes.
If you do not remember your password please reset your password and wait for 10 minutes. If you still have problems please contact support.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your IP address is blacklisted, please contact support.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown login failure!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/reset-password&quot;&gt;Reset password&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mahjong</name>
    <message>
        <source>Character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plum blossom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chrysanthemum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autumn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Winter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>East Wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>South Wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>West Wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North Wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green Dragon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red Dragon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Dragon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %L2</source>
        <comment>Suit and number, e.g. Bamboo 7</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %L2</source>
        <comment>Flower and number, e.g. Orchid 3</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %L2</source>
        <comment>Season and number, e.g. Winter 2</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>East</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>South</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>West</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prevalent wind: East</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prevalent wind: South</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prevalent wind: West</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prevalent wind: North</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bamboo</source>
        <comment>suit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bamboo</source>
        <comment>flower</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MahjongApplication</name>
    <message>
        <source>Invalid server data.
Refused with message: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.
Error text: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Please send the log file &apos;%2&apos; to support@jadewick.com with a description of what happened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln day(s)</source>
        <translation>
            <numerusform>%Ln day</numerusform>
            <numerusform>%Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh</source>
        <translation>
            <numerusform>%Lnh</numerusform>
            <numerusform>%Lnh</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln min(s)</source>
        <translation>
            <numerusform>%Ln min</numerusform>
            <numerusform>%Ln mins</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln s</source>
        <translation>
            <numerusform>%Ln s</numerusform>
            <numerusform>%Ln s</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>Days and hours</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>Hours and minutes</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>Minutes and seconds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>%1 - time to start</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application is already started in another window!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MahjongDialog</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your keys stay with the page: click this box or press F6 to answer it with the keyboard.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>My account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <comment>Toggle fullscreen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lobby chat</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Resolution too low!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You should have a resolution of at least 1024x768, you currently have %L1x%L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forced logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You were forcefully logged out!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournaments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not fully registered and therefore not allowed to play for money.
Do you want to complete your registration now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TM</source>
        <comment>Trademark abbreviation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powered by Jadewick%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table invitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has invited you to table %2, do you want to join?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local time is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unfortunately you were among the last players to register for tournament %1 and you have been unregistered to make sure every
tournament table has exactly four players. Your buy-in and fee will be repaid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server error occured during tournament %1 and the tournament was aborted.
Check tournament rules for details regarding the distribution of the prize pool.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join game failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to join game.
Please try again in a little while.
If problem persists please contact support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rejoin Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to rejoin table %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>You gave up your seat(s) at these tables, held until the game there ends:
%1
The client leaves them at the game&apos;s end, after your next login too.
Leave now and lose the stake, or quit and leave at the game&apos;s end?</source>
        <translation>
            <numerusform>You gave up your seat at this table, held until the game there ends:
%1
The client leaves it at the game&apos;s end, after your next login too.
Leave now and lose the stake, or quit and leave at the game&apos;s end?</numerusform>
            <numerusform>You gave up your seats at these tables, held until the game there ends:
%1
The client leaves them at the game&apos;s end, after your next login too.
Leave now and lose the stake, or quit and leave at the game&apos;s end?</numerusform>
        </translation>
    </message>
    <message>
        <source>Leave Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>A new game starts at this table in %n second(s), and its buy-in is held then; No before that leaves the table without it.</source>
        <translation>
            <numerusform>A new game starts at this table in %n second, and its buy-in is held then; No before that leaves the table without it.</numerusform>
            <numerusform>A new game starts at this table in %n seconds, and its buy-in is held then; No before that leaves the table without it.</numerusform>
        </translation>
    </message>
    <message>
        <source>New game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new game began at table %1 before your seat there could be given up: its buy-in is held, and the seat is left at that game&apos;s end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to continue watching table %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are already seated at table %L1.
Do you want to rejoin?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed to join table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table In Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You don&apos;t have enough money on your account to join the table.
Do you want to make a deposit now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A player with the same IP address as you has already joined the table.
Please contact the support to remedy the situation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not allowed to play on money tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not allowed to play, server will be unavailable due to maintenance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leaving table %1 failed: %2
You are still seated there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leaving table %1 failed: %2
The service seated you there without your asking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New tournament round - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been assigned to tournament table %1. Show now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuing tournament round - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are assigned to tournament table %1. Show now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make your choice below or go to the Lobby for more rules and table options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch table %1</source>
        <comment>%1 is table name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friend is offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friend is only playing at this table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friend is not playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier messages not shown: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This page is not available now.
Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>You are assigned to %Ln more tournament table(s).
Each opens when one of your open tournament tables closes.</source>
        <translation>
            <numerusform>You are assigned to %Ln more tournament table.
It opens when one of your open tournament tables closes.</numerusform>
            <numerusform>You are assigned to %Ln more tournament tables.
Each opens when one of your open tournament tables closes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You gave up your seat(s) at these tables; the client leaves each once the game there ends:
%1
While the client is not running, the service may start the next game at these tables and hold its buy-in.
Quit once they are left, leave them now, or cancel?</source>
        <translation>
            <numerusform>You gave up your seat at this table; the client leaves it once the game there ends:
%1
While the client is not running, the service may start the next game at this table and hold its buy-in.
Quit once it is left, leave it now, or cancel?</numerusform>
            <numerusform>You gave up your seats at these tables; the client leaves each once the game there ends:
%1
While the client is not running, the service may start the next game at these tables and hold its buy-in.
Quit once they are left, leave them now, or cancel?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A new game starts at table %1 in %n second(s), and its buy-in is held then. Leave before that to leave without it.</source>
        <translation>
            <numerusform>A new game starts at table %1 in %n second, and its buy-in is held then. Leave before that to leave without it.</numerusform>
            <numerusform>A new game starts at table %1 in %n seconds, and its buy-in is held then. Leave before that to leave without it.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MeldAuction</name>
    <message>
        <source>Mahjong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+M</source>
        <comment>Mahjong</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Z</source>
        <comment>Pass</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Meld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rob the Kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mahjong</source>
        <comment>win on the own draw</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeldChoice</name>
    <message>
        <source>Chow Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chow Mid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chow Hi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong to kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+1</source>
        <comment>Chow Low</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+2</source>
        <comment>Chow Mid</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+3</source>
        <comment>Chow Hi</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+K</source>
        <comment>Kong</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+P</source>
        <comment>Pong</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+K</source>
        <comment>Pong to kong</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+R</source>
        <comment>Riichi</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>New version available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version is available!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for update...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to download new version!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the download link is not secure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the temporary folder does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t start the installer!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerInactiveWidget</name>
    <message>
        <source>Player inactive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You  have been inactive, and will therefore automatically stand down. Please press reactivate to regain control.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reactivate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerWidget</name>
    <message numerus="yes">
        <source>%nwins</source>
        <extracomment>don&apos;t include %n in translation, only used to get correct noun form</extracomment>
        <translation>
            <numerusform>win</numerusform>
            <numerusform>wins</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%npts</source>
        <extracomment>don&apos;t include %n in translation, only used to get correct noun form</extracomment>
        <translation>
            <numerusform>pt</numerusform>
            <numerusform>pts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PreferencesView</name>
    <message>
        <source>Change your settings below, changes will take effect immediately.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls if score dialogs are automatically closed when a new round begins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-close score dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative view (bigger tiles)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show table invites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose avatar...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile graphics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadyButton</name>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoundScoreBoard</name>
    <message>
        <source>Tournament 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round %L1/%L2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoundScoreWidget</name>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mahjong points:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round results:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament points:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round balance:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScoreBoard</name>
    <message>
        <source>Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Winning Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2:nd place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3:rd place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4:th place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dora/kan dora tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ura dora tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next hand starts in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doubles:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit hands:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settlement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Winning hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Losing hand</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scores</name>
    <message>
        <source>Bonus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Going mahjong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong of simples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong of terminals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong of honors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed kong of simples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed kong of terminals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed kong of honors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong of simples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong of terminals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong of honors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed pong of simples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed pong of terminals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed pong of honors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair of dragons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair in own and prevailing wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair in own wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair in prevailing wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filling only place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last tile from wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heavens blessing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earths blessing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catching the moon from the bottom of the sea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gathering plum blossom from the roof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong on kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thirteen unique wonders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wriggly snake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imperial jade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All honors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fourfold plenty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heads and tails</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four large blessings special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three great scholars special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gates of heaven</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buried treasure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chicken hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pure double chow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed double chow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short straight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two terminal chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong of terminals or honors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Melded kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One voided suit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No honors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flower tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self drawn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dragon pong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile hog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seat wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prevalent wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double pong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two concealed pongs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All simples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fully concealed hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two melded kongs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One melded one concealed kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two dragons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Melded hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed shifted chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half flush</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All pongs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two concealed kongs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed triple chow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed shifted pungs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last tile draw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last tile claim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out with replacement tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reversible tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed straight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big three winds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower four</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper four</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knitted straight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lesser honors and knitted tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pure straight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three suited terminal chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pure shifted chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All fives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triple pung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three concealed pungs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seven pairs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greater honors and knitted tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All even pungs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full flush</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pure triple chow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pure shifted pungs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four pure shifted chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three kongs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All terminals and honors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadruple chow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four pure shifted pungs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All terminals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Little four winds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Little three dragons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four concealed pungs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pure terminal chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big four winds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big three dragons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nine gates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four kongs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seven shifted pairs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thirteen orphans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blessing of heaven</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blessing of earth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blessing of man</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong of dragons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong of dragons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong in own wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong in own wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pong in prevaling wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kong in prevaling wind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three lesser scholars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three great scholars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four little joys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four large blessings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bouqet of flowers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bouqet of seasons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bouqet of flowers and seasons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair of bonus tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three concealed pongs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom of the sea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Winning on the roof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom of the river</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening a flower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One suit only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Major tiles any pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Major tiles only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear suit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Robbing the kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed ron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinfu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ippatsu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminals in all sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twice pure double chows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yakuman</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daburu riichi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ura dora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open pinfu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNKNOWN SCORE NAME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNKNOWN DOUBLE NAME</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SeatedWindow</name>
    <message numerus="yes">
        <source>You will automatically be unseated from this table in %Ln second(s)</source>
        <translation>
            <numerusform>You will automatically be unseated from this table in %Ln second</numerusform>
            <numerusform>You will automatically be unseated from this table in %Ln seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SeatedWindowWidget</name>
    <message>
        <source>You have been seated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place bonus:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feeding penalty:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of players:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you discard the winning tile, you will pay the feeding penalty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerInfo</name>
    <message>
        <source>Server is down for maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server is down for unknown reasons</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetScreennameDialog</name>
    <message>
        <source>Set screen name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter new screen name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This name will be shown to other players. Please be careful when choosing your screen name as we do not allow changes for security reasons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SideBar</name>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TableName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TableDescription</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TableRound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TableCost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TableLimit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RoundLimit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.HandId</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand Id: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round %L1 of %L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wind round %L1 of %L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No round playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round ends in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Initializing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downtime</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableCapacity</name>
    <message>
        <source>%L2 of %L3 players seated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableInfo</name>
    <message>
        <source> single hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> tournament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> full game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> east only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>East only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln second(s)</source>
        <translation>
            <numerusform>%Ln second</numerusform>
            <numerusform>%Ln seconds</numerusform>
        </translation>
    </message>
    <message>
        <source> full game</source>
        <comment>two wind rounds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> full game</source>
        <comment>four wind rounds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full game</source>
        <comment>two wind rounds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full game</source>
        <comment>four wind rounds</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableInviteDialog</name>
    <message>
        <source>Invite friends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No friends to invite available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No invites left!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>%1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max win</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2
%3 - %4
Buy-in: %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max win: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place bonus: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feeding penalty: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TablePreview</name>
    <message>
        <source>Please, choose a table in the list to your left!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feeding penalty:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place bonus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1st</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3rd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-%2 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TablePreviewPlayersWidget</name>
    <message>
        <source>(empty)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableSelector</name>
    <message>
        <source>Lobby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableValue</name>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 reserved)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1st %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3rd %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4th %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>buy-in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max win: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TileGraphics</name>
    <message>
        <source>Bamboo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark wood</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed numbered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rustic numbered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple tiles</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TournamentDetailDialog</name>
    <message>
        <source>Tournament is removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payout structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next round in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next break in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ends in: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TournamentInfo</name>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1x%2</source>
        <comment>i.e. 4x20 minutes, %1=&apos;4&apos;&apos;, %2=&apos;20 minutes&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/%2</source>
        <comment>%1 is number of registered players, %2 is max number of players in tournament</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TournamentPreview</name>
    <message>
        <source>Please, choose a tournament in the list to your left!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts in: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TournamentPrizeStructureModel</name>
    <message>
        <source>#%1-#%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TournamentRankingModel</name>
    <message>
        <source>%1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/%2/%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TournamentsController</name>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient Funds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already Registered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament is running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join tournament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You don&apos;t have enough money on your account to join the tournament.
Do you want to make a deposit now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account is opened in a web browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tournament %1 is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join tournament failed!
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregister from tournament</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregister from tournament failed!
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are already registered for tournament %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TournamentsLobbyModel</name>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TournamentsLobbyView</name>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>$0-$10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>$11-$50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>$51-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Practice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View all available tournaments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslationsManager</name>
    <message>
        <source>English</source>
        <comment>Translated language name, i.e. for a german translation it would be &quot;Deutsch&quot;.</comment>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>...</source>
        <comment>the ellipsis character</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaitingForPlayersWidget</name>
    <message>
        <source>Waiting for players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invite friends</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaitingForPlayersWindow</name>
    <message numerus="yes">
        <source>Waiting for %n player(s) to join table.</source>
        <translation>
            <numerusform>Waiting for %n player to join table.</numerusform>
            <numerusform>Waiting for %n players to join table.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WashoutWidget</name>
    <message>
        <source>Next hand starts in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WashoutWindow</name>
    <message>
        <source>Nine honors or terminals.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four kongs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same wind discard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No-one declared win after all player declared riichi.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WatchingWindowWidget</name>
    <message>
        <source>Watching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;ve been unseated from this table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you want to watch the game, just wait until it starts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
