<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>AvatarDialog</name>
    <message>
        <source>Choose avatar</source>
        <translation>選擇頭像</translation>
    </message>
    <message>
        <source>Avatar images can only be 64x64 pixels (will be scaled down if larger)</source>
        <translation>頭像圖片最大為 64x64 像素（更大的圖片會被縮小）</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>自訂...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The file %1 is unreadable</source>
        <translation>無法讀取檔案 %1</translation>
    </message>
    <message>
        <source>The file %1 is an invalid image</source>
        <translation>檔案 %1 不是有效的圖片</translation>
    </message>
    <message>
        <source>The file %1 is too large</source>
        <translation>檔案 %1 太大</translation>
    </message>
    <message>
        <source>Locate Avatar Image</source>
        <translation>選擇頭像圖片</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>圖片檔案</translation>
    </message>
    <message>
        <source>Failed to change avatar</source>
        <translation>更換頭像失敗</translation>
    </message>
</context>
<context>
    <name>ChatOutputWidget</name>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2: %3</translation>
    </message>
</context>
<context>
    <name>ComingEventPopup</name>
    <message>
        <source>Server will go down for maintenance in %1</source>
        <translation>伺服器將於 %1 後停機維護</translation>
    </message>
    <message>
        <source>You are registered for tournament starting in %1</source>
        <translation>您報名的錦標賽將於 %1 後開始</translation>
    </message>
    <message>
        <source>Next tournament round starts in %1</source>
        <translation>錦標賽下一輪將於 %1 後開始</translation>
    </message>
    <message>
        <source>Current tournament round ends in %1</source>
        <translation>錦標賽本輪將於 %1 後結束</translation>
    </message>
</context>
<context>
    <name>ComingTournamentsWidget</name>
    <message>
        <source>Upcoming tournaments</source>
        <translation>即將開始的錦標賽</translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation>取消報名</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>報名</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>詳情</translation>
    </message>
</context>
<context>
    <name>CompactCityView</name>
    <message>
        <source>Remaining tiles</source>
        <translation>剩餘牌數</translation>
    </message>
</context>
<context>
    <name>CompactTableItem</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Rules:</source>
        <translation>規則：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>限時：</translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation>買入：</translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation>最高可贏：</translation>
    </message>
    <message>
        <source>Players:</source>
        <translation>玩家：</translation>
    </message>
</context>
<context>
    <name>ConcealedActionDialog</name>
    <message>
        <source>Riichi</source>
        <translation>立直</translation>
    </message>
    <message>
        <source>Kong</source>
        <translation>槓</translation>
    </message>
    <message>
        <source>Pong to kong</source>
        <translation>加槓</translation>
    </message>
    <message>
        <source>Replace flower</source>
        <translation>補花</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ConferenceView</name>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
</context>
<context>
    <name>ConferenceWidget</name>
    <message>
        <source>No error</source>
        <translation>沒有錯誤</translation>
    </message>
    <message>
        <source>Undefined error</source>
        <translation>未知錯誤</translation>
    </message>
    <message>
        <source>You&apos;ve been banned from this room</source>
        <translation>您已被禁止進入此聊天室</translation>
    </message>
    <message>
        <source>The room is password protected</source>
        <translation>此聊天室受密碼保護</translation>
    </message>
    <message>
        <source>This is a members only room</source>
        <translation>此聊天室僅限成員進入</translation>
    </message>
    <message>
        <source>Your nickname is already in use in this room</source>
        <translation>您的暱稱已在此聊天室中被使用</translation>
    </message>
    <message>
        <source>The room is full</source>
        <translation>聊天室已滿</translation>
    </message>
    <message>
        <source>The room is locked</source>
        <translation>聊天室已鎖定</translation>
    </message>
    <message>
        <source>Lobby chat unavailable</source>
        <translation>無法使用大廳聊天</translation>
    </message>
    <message>
        <source>Table chat only available to players</source>
        <translation>牌桌聊天僅對入座玩家開放</translation>
    </message>
    <message>
        <source>The room doesn&apos;t exist</source>
        <translation>聊天室不存在</translation>
    </message>
    <message>
        <source>%1 joined the chat</source>
        <translation>%1 加入了聊天</translation>
    </message>
    <message>
        <source>%1 left the chat</source>
        <translation>%1 離開了聊天</translation>
    </message>
    <message>
        <source>%1 has been banned from the chat</source>
        <translation>%1 已被禁止參與聊天</translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat</source>
        <translation>%1 已被踢出聊天</translation>
    </message>
    <message>
        <source>%1 has been banned from the chat due to %2</source>
        <translation>%1 已被禁止參與聊天（原因：%2）</translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat due to %2</source>
        <translation>%1 已被踢出聊天（原因：%2）</translation>
    </message>
    <message>
        <source>%1 has been banned from the chat by %2</source>
        <translation>%1 已被 %2 禁止參與聊天</translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat by %2</source>
        <translation>%1 已被 %2 踢出聊天</translation>
    </message>
    <message>
        <source>%1 has been banned from the chat by %2 due to %3</source>
        <translation>%1 已被 %2 禁止參與聊天（原因：%3）</translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat by %2 due to %3</source>
        <translation>%1 已被 %2 踢出聊天（原因：%3）</translation>
    </message>
    <message>
        <source>Chat is disconnected: the connection to the chat server was lost.</source>
        <translation>聊天已斷線：與聊天伺服器的連線已中斷。</translation>
    </message>
    <message>
        <source>Chat is unavailable: logging in to the chat server failed.</source>
        <translation>無法使用聊天：登入聊天伺服器失敗。</translation>
    </message>
    <message>
        <source>Chat is unavailable: the chat server refused the login.</source>
        <translation>無法使用聊天：聊天伺服器拒絕了登入。</translation>
    </message>
    <message>
        <source>Line full: a chat line takes at most %L1 characters.</source>
        <translation>輸入已滿：每則聊天訊息最多 %L1 個字元。</translation>
    </message>
    <message>
        <source>Chat is unavailable: there is no connection to the chat server.</source>
        <translation>無法使用聊天：未連線到聊天伺服器。</translation>
    </message>
    <message>
        <source>Chat is unavailable: the chat room cannot be entered.</source>
        <translation>無法使用聊天：無法進入聊天室。</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>The server does not read what the client sends</source>
        <translation>伺服器未讀取用戶端傳送的資料</translation>
    </message>
    <message>
        <source>The server stopped answering</source>
        <translation>伺服器已停止回應</translation>
    </message>
</context>
<context>
    <name>ConnectionManager</name>
    <message>
        <source>Unable to establish secure connection to server</source>
        <translation>無法與伺服器建立安全連線</translation>
    </message>
    <message>
        <source>Connection to port %1 on host %2 refused, retry?</source>
        <translation>主機 %2 的連接埠 %1 拒絕連線，是否重試？</translation>
    </message>
    <message>
        <source>Host %1 not found, retry?</source>
        <translation>找不到主機 %1，是否重試？</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>網路錯誤</translation>
    </message>
    <message>
        <source>Plain string</source>
        <translation>純文字</translation>
    </message>
    <message>
        <source>Forbidden</source>
        <translation>不允許此操作</translation>
    </message>
    <message>
        <source>User name already in use</source>
        <translation>該使用者名稱已被使用</translation>
    </message>
    <message>
        <source>User name invalid</source>
        <translation>使用者名稱無效</translation>
    </message>
    <message>
        <source>Password invalid</source>
        <translation>密碼無效</translation>
    </message>
    <message>
        <source>Email already in use</source>
        <translation>該電子郵件地址已被使用</translation>
    </message>
    <message>
        <source>Email invalid</source>
        <translation>電子郵件地址無效</translation>
    </message>
    <message>
        <source>Screen name already taken</source>
        <translation>該暱稱已被使用</translation>
    </message>
    <message>
        <source>You have already chosen a screen name</source>
        <translation>您已經選擇過暱稱</translation>
    </message>
    <message>
        <source>Invalid screen name</source>
        <translation>暱稱無效</translation>
    </message>
    <message>
        <source>Too long or too short screen name</source>
        <translation>暱稱過長或過短</translation>
    </message>
    <message>
        <source>Screen name not found</source>
        <translation>找不到該暱稱</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>被拒絕</translation>
    </message>
    <message>
        <source>Already Seated</source>
        <translation>已經入座</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Not registered</source>
        <translation>未報名</translation>
    </message>
    <message>
        <source>Tournament finished</source>
        <translation>錦標賽已結束</translation>
    </message>
    <message>
        <source>Registration not closed</source>
        <translation>報名尚未截止</translation>
    </message>
    <message>
        <source>Invalid state</source>
        <translation>狀態無效</translation>
    </message>
</context>
<context>
    <name>ConnectionMessageBoxes</name>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
</context>
<context>
    <name>CreateUserForm</name>
    <message>
        <source>Create New User</source>
        <translation>建立新帳戶</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>使用者名稱</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>電子郵件</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>確認密碼</translation>
    </message>
    <message>
        <source>Create User</source>
        <translation>建立帳戶</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CreateUserWindow</name>
    <message>
        <source>User name must contain between %1 and %2 characters</source>
        <translation>使用者名稱長度須為 %1 到 %2 個字元</translation>
    </message>
    <message>
        <source>Password must contain between %1 and %2 characters</source>
        <translation>密碼長度須為 %1 到 %2 個字元</translation>
    </message>
    <message>
        <source>Repeated password doesn&apos;t match</source>
        <translation>兩次輸入的密碼不一致</translation>
    </message>
    <message>
        <source>Register User</source>
        <translation>註冊帳號</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>使用者名稱</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>I&apos;m over %L1 years old</source>
        <translation>我已年滿 %L1 歲</translation>
    </message>
    <message>
        <source>I accept the &lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/terms&quot;&gt;terms and conditions&lt;/a&gt;</source>
        <translation>我同意&lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/terms&quot;&gt;服務條款&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Email address is invalid</source>
        <translation>電子郵件地址無效</translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>Debug info</source>
        <translation>除錯資訊</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>網路</translation>
    </message>
    <message>
        <source>Game:</source>
        <translation>遊戲：</translation>
    </message>
    <message>
        <source>Css</source>
        <translation>CSS</translation>
    </message>
    <message>
        <source>Reload css</source>
        <translation>重新載入 CSS</translation>
    </message>
    <message>
        <source>%1ms (min %2, max %3, mean %4)</source>
        <translation>%1ms（最小 %2，最大 %3，平均 %4）</translation>
    </message>
    <message>
        <source>rx: %1 b/s</source>
        <translation>接收：%1 b/s</translation>
    </message>
    <message>
        <source>tx: %1 b/s</source>
        <translation>傳送：%1 b/s</translation>
    </message>
</context>
<context>
    <name>EmbeddedBrowser</name>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>Secure connection</source>
        <translation>安全連線</translation>
    </message>
    <message>
        <source>Insecure connection</source>
        <translation>不安全的連線</translation>
    </message>
</context>
<context>
    <name>EmbeddedPageHost</name>
    <message>
        <source>This page cannot be shown: the client&apos;s web pages could not be opened.</source>
        <translation>無法顯示此頁面：無法開啟用戶端的網頁。</translation>
    </message>
</context>
<context>
    <name>EmptySeatWidget</name>
    <message>
        <source>Waiting for player</source>
        <translation>等待玩家</translation>
    </message>
</context>
<context>
    <name>FriendDetailView</name>
    <message>
        <source>Friend Details</source>
        <translation>好友詳情</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Player is seated at:</source>
        <translation>該玩家正在以下牌桌：</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>觀戰</translation>
    </message>
</context>
<context>
    <name>FriendDetailWindow</name>
    <message>
        <source>Friend details for %1</source>
        <translation>%1 的好友詳情</translation>
    </message>
    <message>
        <source>%1 with status &quot;%2&quot;</source>
        <extracomment>%1 is availability type, %2 is user status message</extracomment>
        <translation>%1（狀態：「%2」）</translation>
    </message>
</context>
<context>
    <name>FriendSearchView</name>
    <message>
        <source>Friend search results</source>
        <translation>好友搜尋結果</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation>加為好友</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>FriendSearchWindow</name>
    <message>
        <source>Search error</source>
        <translation>搜尋出錯</translation>
    </message>
    <message numerus="yes">
        <source>%Ln user(s) found</source>
        <translation>
            <numerusform>找到 %Ln 位使用者</numerusform>
        </translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation>加為好友</translation>
    </message>
    <message>
        <source>Add item to friends list</source>
        <translation>將所選使用者加入好友清單</translation>
    </message>
    <message>
        <source>User</source>
        <translation>使用者</translation>
    </message>
</context>
<context>
    <name>FriendsRosterModel</name>
    <message>
        <source>%1 is %2</source>
        <extracomment>%1 is friend name, %2 is availability type</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1 is %2 with status &quot;%3&quot;</source>
        <extracomment>%1 is friend name, %2 is availability type, %3 is user status message</extracomment>
        <translation>%1：%2（「%3」）</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>online</source>
        <translation>線上</translation>
    </message>
    <message>
        <source>away</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>talkative</source>
        <translation>想聊天</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>忙碌</translation>
    </message>
    <message>
        <source>&lt;unknown availability&gt;</source>
        <translation>&lt;狀態未知&gt;</translation>
    </message>
</context>
<context>
    <name>FriendsView</name>
    <message>
        <source>Add friends and see when they are online!</source>
        <translation>新增好友，隨時掌握他們是否在線上！</translation>
    </message>
    <message>
        <source>Friends</source>
        <translation>好友</translation>
    </message>
    <message>
        <source>Find friend</source>
        <translation>尋找好友</translation>
    </message>
    <message>
        <source>Friend Details</source>
        <translation>好友詳情</translation>
    </message>
    <message>
        <source>Your friends list could not be loaded from the chat server.</source>
        <translation>無法從聊天伺服器載入您的好友清單。</translation>
    </message>
</context>
<context>
    <name>FriendsWindow</name>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>從清單中移除該使用者</translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>%1 joined the table</source>
        <translation>%1 加入了牌桌</translation>
    </message>
    <message>
        <source>You&apos;ve been unseated from this table.</source>
        <translation>您已被移出此牌桌的座位。</translation>
    </message>
    <message>
        <source>%1 left the table</source>
        <translation>%1 離開了牌桌</translation>
    </message>
    <message>
        <source>Table does not exist</source>
        <translation>牌桌不存在</translation>
    </message>
    <message>
        <source>Table has been removed from server, press Ok to go back to lobby</source>
        <translation>此牌桌已被伺服器移除，請點選「確定」返回大廳</translation>
    </message>
    <message>
        <source>Kicked</source>
        <translation>被踢出</translation>
    </message>
    <message>
        <source>You were kicked from the table.</source>
        <translation>您已被踢出牌桌。</translation>
    </message>
    <message>
        <source>You do not have enough funds to play another hand.
Do you want to make a deposit now?</source>
        <translation>您的餘額不足，無法繼續下一局。
是否現在儲值？</translation>
    </message>
    <message>
        <source>Server error</source>
        <translation>伺服器錯誤</translation>
    </message>
    <message>
        <source>A server error occured and the tournament will be aborted.
Check tournament rules for details regarding the distribution of the prize pool.</source>
        <translation>伺服器發生錯誤，錦標賽將會中止。
獎池分配的詳細規定請參閱錦標賽規則。</translation>
    </message>
    <message>
        <source>A server error occured and the game was aborted.
Your bet and fee will be repaid.</source>
        <translation>伺服器發生錯誤，對局已中止。
您的買入和手續費將被退還。</translation>
    </message>
    <message>
        <source>You were kicked from the table as the server will be unavailable due to mainenance.</source>
        <translation>伺服器即將停機維護，您已被移出牌桌。</translation>
    </message>
    <message>
        <source>Leave Table</source>
        <translation>離開牌桌</translation>
    </message>
    <message>
        <source>Are you sure you want to leave table %1?</source>
        <translation>確定要離開牌桌 %1 嗎？</translation>
    </message>
    <message>
        <source>Friends</source>
        <translation>好友</translation>
    </message>
    <message>
        <source>You haven&apos;t added any friends yet. Click on player names where you see them or go to friends section in the lobby.</source>
        <translation>您還沒有新增任何好友。點選您看到的玩家名字，或前往大廳的好友頁面新增。</translation>
    </message>
    <message>
        <source>Hand ended in Mahjong!</source>
        <translation>本局胡牌！</translation>
    </message>
    <message>
        <source>Hand ended in washout!</source>
        <translation>本局流局！</translation>
    </message>
    <message>
        <source>Hand started</source>
        <translation>本局開始</translation>
    </message>
    <message>
        <source>Table round ended</source>
        <translation>本桌對局結束</translation>
    </message>
    <message>
        <source>Tournament round ended</source>
        <translation>錦標賽本輪結束</translation>
    </message>
    <message>
        <source>The tournament round has ended, press Ok to go back to lobby</source>
        <translation>錦標賽本輪已結束，請點選「確定」返回大廳</translation>
    </message>
    <message>
        <source>You gave up this seat: it is left when the game here ends.</source>
        <translation>您已放棄此座位：本局遊戲結束時將離開。</translation>
    </message>
</context>
<context>
    <name>HighscoreModel</name>
    <message>
        <source>%1 - %L2 pts</source>
        <translation>%1 - %L2 分</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>User</source>
        <translation>使用者</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>得分</translation>
    </message>
</context>
<context>
    <name>HighscoreView</name>
    <message>
        <source>Players with the highest accumulated scores.</source>
        <translation>累計得分最高的玩家。</translation>
    </message>
</context>
<context>
    <name>JoinDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>接受</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>儲值</translation>
    </message>
    <message>
        <source>Tournament registration</source>
        <translation>錦標賽報名</translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation>名稱：%1</translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation>開始：%1</translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation>規則：%1</translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation>買入：%1</translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation>獎池：%1</translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation>已報名玩家：%1</translation>
    </message>
    <message>
        <source>Accepting the tournament will withdraw the buy-in from your account. If you choose to unregister from the tournament at a later time, but before the tournament starts, the buy-in will be refunded to your account.</source>
        <translation>接受後，買入金額將從您的帳戶中扣除。如果您在錦標賽開始前取消報名，買入金額將退還到您的帳戶。</translation>
    </message>
    <message>
        <source>You do not have sufficient funds in your account to play. Please deposit more money to your account to continue playing.</source>
        <translation>您的帳戶餘額不足，無法參加。請儲值後繼續遊戲。</translation>
    </message>
</context>
<context>
    <name>LobbySummary</name>
    <message>
        <source>Lobby</source>
        <translation>大廳</translation>
    </message>
    <message>
        <source>Latest logins:</source>
        <translation>最近登入：</translation>
    </message>
    <message>
        <source>Players online: %1</source>
        <translation>線上玩家：%1</translation>
    </message>
    <message>
        <source>Tables in play: %1</source>
        <translation>進行中的牌桌：%1</translation>
    </message>
</context>
<context>
    <name>LobbyView</name>
    <message>
        <source>Rules</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation>EMA 立直麻將</translation>
    </message>
    <message>
        <source>MCR</source>
        <translation>國標麻將</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>經典麻將</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation>買入</translation>
    </message>
    <message>
        <source>$0-$10</source>
        <translation>$0-$10</translation>
    </message>
    <message>
        <source>$11-$50</source>
        <translation>$11-$50</translation>
    </message>
    <message>
        <source>$51-</source>
        <translation>$51-</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>練習</translation>
    </message>
    <message>
        <source>Game type</source>
        <translation>對局類型</translation>
    </message>
    <message>
        <source>A single hand without prevalent wind
Wind rotation between every hand</source>
        <translation>不計圈風的單局
每局輪換門風</translation>
    </message>
    <message>
        <source>Single hand</source>
        <translation>單局</translation>
    </message>
    <message>
        <source>Only the east round is played
Prevalent wind is used
Final score is used for settlement calculations</source>
        <translation>只打東風圈
計圈風
以最終得分結算</translation>
    </message>
    <message>
        <source>East only</source>
        <translation>東風戰</translation>
    </message>
    <message>
        <source>Two or four wind rounds, depending on ruleset, are played
Prevalent wind is used
Final score is used for settlement calculations</source>
        <translation>根據規則打兩圈或四圈
計圈風
以最終得分結算</translation>
    </message>
    <message>
        <source>Full game</source>
        <translation>完整對局</translation>
    </message>
    <message>
        <source>View all available tables</source>
        <translation>顯示所有可加入的牌桌</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>搜尋：</translation>
    </message>
</context>
<context>
    <name>LocalizationDb</name>
    <message>
        <source>Table(%1)</source>
        <translation>第 %1 桌</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Log in to Mahjong</source>
        <translation>登入麻將</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>使用者名稱</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>註冊</translation>
    </message>
    <message>
        <source>Choose language</source>
        <translation>選擇語言</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>You are not allowed to login, please contact support.</source>
        <translation>您無權登入，請聯絡客服。</translation>
    </message>
    <message>
        <source>Server error!</source>
        <translation>伺服器錯誤！</translation>
    </message>
    <message>
        <source>You need to verify your email first! Please check your inbox for verification email. Contact support if problem persists.</source>
        <translation>您需要先驗證電子郵件地址！請到收件匣查看驗證信。如果問題仍然存在，請聯絡客服。</translation>
    </message>
    <message>
        <source>You have excluded yourself from playing. Contact support if this is incorrect.</source>
        <translation>您已設定自我禁入，無法進行遊戲。如有誤，請聯絡客服。</translation>
    </message>
    <message>
        <source>You have made 6 wrong login attempts. For security reasons your account will be inactive for 10 minutes.
If you do not remember your password please reset your password and wait for 10 minutes. If you still have problems please contact support.</source>
        <translation>您已連續 6 次登入失敗。出於安全考量，您的帳戶將停用 10 分鐘。
如果忘記密碼，請重設密碼並等待 10 分鐘。如果仍有問題，請聯絡客服。</translation>
    </message>
    <message>
        <source>Your IP address is blacklisted, please contact support.</source>
        <translation>您的 IP 位址已被列入黑名單，請聯絡客服。</translation>
    </message>
    <message>
        <source>Unknown login failure!</source>
        <translation>未知的登入錯誤！</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>登入失敗</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>正在連線...</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>&lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/reset-password&quot;&gt;Reset password&lt;/a&gt;</source>
        <translation>&lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/reset-password&quot;&gt;重設密碼&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>Mahjong</name>
    <message>
        <source>Character</source>
        <translation>萬</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>筒</translation>
    </message>
    <message>
        <source>Plum blossom</source>
        <translation>梅</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>蘭</translation>
    </message>
    <message>
        <source>Chrysanthemum</source>
        <translation>菊</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>春</translation>
    </message>
    <message>
        <source>Summer</source>
        <translation>夏</translation>
    </message>
    <message>
        <source>Autumn</source>
        <translation>秋</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>冬</translation>
    </message>
    <message>
        <source>East Wind</source>
        <translation>東風</translation>
    </message>
    <message>
        <source>South Wind</source>
        <translation>南風</translation>
    </message>
    <message>
        <source>West Wind</source>
        <translation>西風</translation>
    </message>
    <message>
        <source>North Wind</source>
        <translation>北風</translation>
    </message>
    <message>
        <source>Green Dragon</source>
        <translation>發財</translation>
    </message>
    <message>
        <source>Red Dragon</source>
        <translation>紅中</translation>
    </message>
    <message>
        <source>White Dragon</source>
        <translation>白板</translation>
    </message>
    <message>
        <source>%1 %L2</source>
        <comment>Suit and number, e.g. Bamboo 7</comment>
        <translation>%L2%1</translation>
    </message>
    <message>
        <source>%1 %L2</source>
        <comment>Flower and number, e.g. Orchid 3</comment>
        <translation>%1%L2</translation>
    </message>
    <message>
        <source>%1 %L2</source>
        <comment>Season and number, e.g. Winter 2</comment>
        <translation>%1%L2</translation>
    </message>
    <message>
        <source>Concealed</source>
        <translation>暗牌</translation>
    </message>
    <message>
        <source>East</source>
        <translation>東</translation>
    </message>
    <message>
        <source>South</source>
        <translation>南</translation>
    </message>
    <message>
        <source>West</source>
        <translation>西</translation>
    </message>
    <message>
        <source>North</source>
        <translation>北</translation>
    </message>
    <message>
        <source>Prevalent wind: East</source>
        <translation>圈風：東</translation>
    </message>
    <message>
        <source>Prevalent wind: South</source>
        <translation>圈風：南</translation>
    </message>
    <message>
        <source>Prevalent wind: West</source>
        <translation>圈風：西</translation>
    </message>
    <message>
        <source>Prevalent wind: North</source>
        <translation>圈風：北</translation>
    </message>
    <message>
        <source>Bamboo</source>
        <comment>suit</comment>
        <translation>條</translation>
    </message>
    <message>
        <source>Bamboo</source>
        <comment>flower</comment>
        <translation>竹</translation>
    </message>
</context>
<context>
    <name>MahjongApplication</name>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Application Started</source>
        <translation>應用程式已啟動</translation>
    </message>
    <message>
        <source>The application is already started in another window!</source>
        <translation>應用程式已在另一個視窗中啟動！</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>內部錯誤</translation>
    </message>
    <message>
        <source>Invalid server data.
Refused with message: %1</source>
        <translation>伺服器資料無效。
拒絕訊息：%1</translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.
Error text: %1</source>
        <translation>未處理的執行階段錯誤。
錯誤訊息：%1</translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.</source>
        <translation>未處理的執行階段錯誤。</translation>
    </message>
    <message>
        <source>%1
Please send the log file &apos;%2&apos; to support@jadewick.com with a description of what happened.</source>
        <translation>%1
請將記錄檔「%2」連同事情經過的說明寄至 support@jadewick.com。</translation>
    </message>
    <message numerus="yes">
        <source>%Ln day(s)</source>
        <translation>
            <numerusform>%Ln天</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh</source>
        <translation>
            <numerusform>%Ln小時</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln min(s)</source>
        <translation>
            <numerusform>%Ln分鐘</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln s</source>
        <translation>
            <numerusform>%Ln秒</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>Days and hours</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>Hours and minutes</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>Minutes and seconds</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>now</source>
        <translation>即將</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>%1 - time to start</comment>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>MahjongDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Your keys stay with the page: click this box or press F6 to answer it with the keyboard.</source>
        <translation>按鍵仍留在頁面上：點擊此框或按 F6 即可用鍵盤回答它。</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>My account</source>
        <translation>我的帳戶</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>客服</translation>
    </message>
    <message>
        <source>Toggle fullscreen</source>
        <translation>切換全螢幕</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <comment>Toggle fullscreen</comment>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>收銀台</translation>
    </message>
    <message>
        <source>Lobby chat</source>
        <translation>大廳聊天</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Resolution too low!</source>
        <translation>螢幕解析度過低！</translation>
    </message>
    <message>
        <source>You should have a resolution of at least 1024x768, you currently have %L1x%L2</source>
        <translation>螢幕解析度至少應為 1024x768，目前為 %L1x%L2</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation>伺服器關閉了連線</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Forced logout</source>
        <translation>強制登出</translation>
    </message>
    <message>
        <source>You were forcefully logged out!</source>
        <translation>您已被強制登出！</translation>
    </message>
    <message>
        <source>System message</source>
        <translation>系統訊息</translation>
    </message>
    <message>
        <source>Tournaments</source>
        <translation>錦標賽</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>註冊</translation>
    </message>
    <message>
        <source>Join Failed</source>
        <translation>加入失敗</translation>
    </message>
    <message>
        <source>Tournament registration</source>
        <translation>錦標賽報名</translation>
    </message>
    <message>
        <source>You are not fully registered and therefore not allowed to play for money.
Do you want to complete your registration now?</source>
        <translation>您尚未完成註冊，因此不能進行真錢遊戲。
是否現在完成註冊？</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>視窗模式</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>TM</source>
        <comment>Trademark abbreviation</comment>
        <translation>TM</translation>
    </message>
    <message>
        <source>Powered by Jadewick%1</source>
        <translation>Powered by Jadewick%1</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>確定要結束程式嗎？</translation>
    </message>
    <message>
        <source>Table invitation</source>
        <translation>牌桌邀請</translation>
    </message>
    <message>
        <source>%1 has invited you to table %2, do you want to join?</source>
        <translation>%1 邀請您加入牌桌 %2，是否加入？</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Local time is %1</source>
        <translation>目前時間：%1</translation>
    </message>
    <message>
        <source>You have %1</source>
        <translation>餘額：%1</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>訊息</translation>
    </message>
    <message>
        <source>Unfortunately you were among the last players to register for tournament %1 and you have been unregistered to make sure every
tournament table has exactly four players. Your buy-in and fee will be repaid.</source>
        <translation>很抱歉，您是最後報名錦標賽 %1 的玩家之一。為確保每張錦標賽牌桌
正好有四名玩家，您的報名已被取消。您的買入和手續費將被退還。</translation>
    </message>
    <message>
        <source>A server error occured during tournament %1 and the tournament was aborted.
Check tournament rules for details regarding the distribution of the prize pool.</source>
        <translation>錦標賽 %1 進行期間伺服器發生錯誤，錦標賽已中止。
獎池分配的詳細規定請參閱錦標賽規則。</translation>
    </message>
    <message>
        <source>Join game failed!</source>
        <translation>加入對局失敗！</translation>
    </message>
    <message>
        <source>Failed to join game.
Please try again in a little while.
If problem persists please contact support</source>
        <translation>加入對局失敗。
請稍後再試。
如果問題仍然存在，請聯絡客服</translation>
    </message>
    <message>
        <source>Rejoin Table</source>
        <translation>重新加入牌桌</translation>
    </message>
    <message>
        <source>Do you want to rejoin table %1?</source>
        <translation>是否重新加入牌桌 %1？</translation>
    </message>
    <message numerus="yes">
        <source>You gave up your seat(s) at these tables, held until the game there ends:
%1
The client leaves them at the game&apos;s end, after your next login too.
Leave now and lose the stake, or quit and leave at the game&apos;s end?</source>
        <translation>
            <numerusform>您已放棄以下牌桌的座位，座位將保留至該局遊戲結束：
%1
用戶端會在遊戲結束時離開（下次登入後也是如此）。
現在離開並失去賭注，還是退出並在遊戲結束時離開？</numerusform>
        </translation>
    </message>
    <message>
        <source>Leave Now</source>
        <translation>立即離開</translation>
    </message>
    <message numerus="yes">
        <source>A new game starts at this table in %n second(s), and its buy-in is held then; No before that leaves the table without it.</source>
        <translation>
            <numerusform>本牌桌將在 %n 秒後開始新一局遊戲，屆時將扣除買入；在此之前選擇「否」即可離開牌桌而不被扣除。</numerusform>
        </translation>
    </message>
    <message>
        <source>New game</source>
        <translation>新一局遊戲</translation>
    </message>
    <message>
        <source>A new game began at table %1 before your seat there could be given up: its buy-in is held, and the seat is left at that game&apos;s end.</source>
        <translation>在您放棄牌桌 %1 的座位之前，新一局遊戲已開始：買入已扣除，座位將在該局遊戲結束時離開。</translation>
    </message>
    <message>
        <source>Watch Table</source>
        <translation>觀戰牌桌</translation>
    </message>
    <message>
        <source>Do you want to continue watching table %1?</source>
        <translation>是否繼續觀戰牌桌 %1？</translation>
    </message>
    <message>
        <source>You are already seated at table %L1.
Do you want to rejoin?</source>
        <translation>您已在牌桌 %L1 入座。
是否重新加入？</translation>
    </message>
    <message>
        <source>Not allowed to join table</source>
        <translation>不允許加入牌桌</translation>
    </message>
    <message>
        <source>Join Error</source>
        <translation>加入錯誤</translation>
    </message>
    <message>
        <source>Table Full</source>
        <translation>牌桌已滿</translation>
    </message>
    <message>
        <source>Table In Play</source>
        <translation>牌桌對局中</translation>
    </message>
    <message>
        <source>You don&apos;t have enough money on your account to join the table.
Do you want to make a deposit now?</source>
        <translation>您的帳戶餘額不足，無法加入牌桌。
是否現在儲值？</translation>
    </message>
    <message>
        <source>A player with the same IP address as you has already joined the table.
Please contact the support to remedy the situation.</source>
        <translation>與您 IP 位址相同的玩家已加入該牌桌。
請聯絡客服解決此問題。</translation>
    </message>
    <message>
        <source>You are not allowed to play on money tables.</source>
        <translation>您不能參加真錢牌桌。</translation>
    </message>
    <message>
        <source>You are not allowed to play, server will be unavailable due to maintenance.</source>
        <translation>伺服器即將停機維護，您現在不能進行遊戲。</translation>
    </message>
    <message>
        <source>Leave Failed</source>
        <translation>離開失敗</translation>
    </message>
    <message>
        <source>Leaving table %1 failed: %2
You are still seated there.</source>
        <translation>離開牌桌 %1 失敗：%2
您仍在該牌桌就座。</translation>
    </message>
    <message>
        <source>Leaving table %1 failed: %2
The service seated you there without your asking.</source>
        <translation>離開牌桌 %1 失敗：%2
服務在您未要求的情況下讓您在該牌桌就座。</translation>
    </message>
    <message>
        <source>Watch Failed</source>
        <translation>觀戰失敗</translation>
    </message>
    <message>
        <source>New tournament round - %1</source>
        <translation>錦標賽新一輪 - %1</translation>
    </message>
    <message>
        <source>You have been assigned to tournament table %1. Show now?</source>
        <translation>您已被分配到錦標賽牌桌 %1。現在顯示嗎？</translation>
    </message>
    <message>
        <source>Continuing tournament round - %1</source>
        <translation>錦標賽本輪繼續 - %1</translation>
    </message>
    <message>
        <source>You are assigned to tournament table %1. Show now?</source>
        <translation>您被分配在錦標賽牌桌 %1。現在顯示嗎？</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>對局</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Friends</source>
        <translation>好友</translation>
    </message>
    <message>
        <source>Game Guide</source>
        <translation>遊戲指南</translation>
    </message>
    <message>
        <source>Make your choice below or go to the Lobby for more rules and table options</source>
        <translation>請在下方選擇，或前往大廳查看更多規則和牌桌選項</translation>
    </message>
    <message>
        <source>This is you</source>
        <translation>這是您</translation>
    </message>
    <message>
        <source>Watch table %1</source>
        <comment>%1 is table name</comment>
        <translation>觀戰牌桌 %1</translation>
    </message>
    <message>
        <source>Friend is offline</source>
        <translation>好友已離線</translation>
    </message>
    <message>
        <source>Friend is only playing at this table</source>
        <translation>好友僅在此牌桌遊戲</translation>
    </message>
    <message>
        <source>Friend is not playing</source>
        <translation>好友目前不在牌桌上</translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation>加為好友</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>儲值</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>提領</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>交易紀錄</translation>
    </message>
    <message>
        <source>My profile</source>
        <translation>我的資料</translation>
    </message>
    <message>
        <source>Hand history</source>
        <translation>牌局紀錄</translation>
    </message>
    <message>
        <source>Player protection</source>
        <translation>玩家保護</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>修改密碼</translation>
    </message>
    <message>
        <source>Earlier messages not shown: %1</source>
        <translation>另有 %1 則較早的訊息未顯示</translation>
    </message>
    <message>
        <source>Page not available</source>
        <translation>頁面無法使用</translation>
    </message>
    <message>
        <source>This page is not available now.
Please try again later.</source>
        <translation>此頁面目前無法使用。
請稍後再試。</translation>
    </message>
    <message>
        <source>Tournament tables</source>
        <translation>錦標賽牌桌</translation>
    </message>
    <message numerus="yes">
        <source>You are assigned to %Ln more tournament table(s).
Each opens when one of your open tournament tables closes.</source>
        <translation>
            <numerusform>您還被分配到另外 %Ln 張錦標賽牌桌。
每當您開啟的一張錦標賽牌桌關閉，就會開啟其中一張。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You gave up your seat(s) at these tables; the client leaves each once the game there ends:
%1
While the client is not running, the service may start the next game at these tables and hold its buy-in.
Quit once they are left, leave them now, or cancel?</source>
        <translation>
            <numerusform>您已放棄以下牌桌的座位；用戶端會在各桌遊戲結束時離開：
%1
用戶端未執行時，服務可能在這些牌桌開始下一局遊戲並扣除其買入。
離開後再結束、立即離開，還是取消？</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit When Left</source>
        <translation>離開後結束</translation>
    </message>
    <message>
        <source>no game runs there: leaving loses nothing</source>
        <translation>該桌沒有進行中的遊戲：離開不會損失任何東西</translation>
    </message>
    <message>
        <source>a table without money: leaving now loses nothing</source>
        <translation>不涉及金錢的牌桌：立即離開不會損失任何東西</translation>
    </message>
    <message>
        <source>leaving now loses the stake and the fee of the game there (%1)</source>
        <translation>立即離開將失去該局遊戲的賭注和費用（%1）</translation>
    </message>
    <message>
        <source>leaving</source>
        <translation>正在離開</translation>
    </message>
    <message>
        <source>left when the game there ends</source>
        <translation>遊戲結束時離開</translation>
    </message>
    <message>
        <source>A new game began at this table, and its buy-in is held; No leaves the table at that game&apos;s end.</source>
        <translation>本牌桌已開始新一局遊戲，買入已扣除；選擇「否」將在該局遊戲結束時離開牌桌。</translation>
    </message>
    <message>
        <source>A new game may start at this table at any time, its buy-in held then; No before that leaves the table without it.</source>
        <translation>本牌桌隨時可能開始新一局遊戲，屆時將扣除買入；在此之前選擇「否」即可離開牌桌而不被扣除。</translation>
    </message>
    <message>
        <source>A new game may start at table %1 at any time, and its buy-in is held then.</source>
        <translation>牌桌 %1 隨時可能開始新一局遊戲，屆時將扣除買入。</translation>
    </message>
    <message numerus="yes">
        <source>A new game starts at table %1 in %n second(s), and its buy-in is held then. Leave before that to leave without it.</source>
        <translation>
            <numerusform>牌桌 %1 將在 %n 秒後開始新一局遊戲，屆時將扣除買入。在此之前離開即可不被扣除。</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Table</source>
        <translation>顯示牌桌</translation>
    </message>
    <message>
        <source>A new game began at table %1 before your seat there could be given up: the seat is left at that game&apos;s end.</source>
        <translation>在您放棄牌桌 %1 的座位之前，新一局遊戲已開始：座位將在該局遊戲結束時離開。</translation>
    </message>
    <message>
        <source>Your leave reached table %1 after a new game had begun there: that game&apos;s stake and fee are lost.</source>
        <translation>您的離開請求在牌桌 %1 開始新一局遊戲後才送達：該局遊戲的賭注和費用已失去。</translation>
    </message>
    <message>
        <source>You gave up your seat at table %1: the client leaves it once the game there ends.</source>
        <translation>您已放棄牌桌 %1 的座位：該桌遊戲結束後用戶端將離開。</translation>
    </message>
    <message>
        <source>Seat given up</source>
        <translation>已放棄座位</translation>
    </message>
    <message>
        <source>Keep Until Then</source>
        <translation>保留至那時</translation>
    </message>
</context>
<context>
    <name>MeldAuction</name>
    <message>
        <source>Mahjong</source>
        <translation>胡牌</translation>
    </message>
    <message>
        <source>Alt+M</source>
        <comment>Mahjong</comment>
        <translation>Alt+M</translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation>立直</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>過</translation>
    </message>
    <message>
        <source>Alt+Z</source>
        <comment>Pass</comment>
        <translation>Alt+Z</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Choose Meld</source>
        <translation>選擇操作</translation>
    </message>
    <message>
        <source>Rob the Kong</source>
        <translation>搶槓</translation>
    </message>
    <message>
        <source>Replace tiles</source>
        <translation>補花</translation>
    </message>
    <message>
        <source>Mahjong</source>
        <comment>win on the own draw</comment>
        <translation>胡牌</translation>
    </message>
</context>
<context>
    <name>MeldChoice</name>
    <message>
        <source>Chow Low</source>
        <translation>吃（低）</translation>
    </message>
    <message>
        <source>Chow Mid</source>
        <translation>吃（中）</translation>
    </message>
    <message>
        <source>Chow Hi</source>
        <translation>吃（高）</translation>
    </message>
    <message>
        <source>Kong</source>
        <translation>槓</translation>
    </message>
    <message>
        <source>Pong</source>
        <translation>碰</translation>
    </message>
    <message>
        <source>Pong to kong</source>
        <translation>加槓</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>補花</translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation>立直</translation>
    </message>
    <message>
        <source>Meld</source>
        <translation>鳴牌</translation>
    </message>
    <message>
        <source>Alt+1</source>
        <comment>Chow Low</comment>
        <translation>Alt+1</translation>
    </message>
    <message>
        <source>Alt+2</source>
        <comment>Chow Mid</comment>
        <translation>Alt+2</translation>
    </message>
    <message>
        <source>Alt+3</source>
        <comment>Chow Hi</comment>
        <translation>Alt+3</translation>
    </message>
    <message>
        <source>Alt+K</source>
        <comment>Kong</comment>
        <translation>Alt+K</translation>
    </message>
    <message>
        <source>Alt+P</source>
        <comment>Pong</comment>
        <translation>Alt+P</translation>
    </message>
    <message>
        <source>Alt+K</source>
        <comment>Pong to kong</comment>
        <translation>Alt+K</translation>
    </message>
    <message>
        <source>Alt+R</source>
        <comment>Riichi</comment>
        <translation>Alt+R</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>New version available</source>
        <translation>有新版本可用</translation>
    </message>
    <message>
        <source>A new version is available!</source>
        <translation>有新版本可用！</translation>
    </message>
    <message>
        <source>Waiting for update...</source>
        <translation>正在等待更新...</translation>
    </message>
    <message>
        <source>Click here to download new version!</source>
        <translation>按一下這裡下載新版本！</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>下載失敗：%1。</translation>
    </message>
    <message>
        <source>the download link is not secure</source>
        <translation>下載連結不安全</translation>
    </message>
    <message>
        <source>the temporary folder does not exist</source>
        <translation>暫存資料夾不存在</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>下載錯誤</translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>無法開啟檔案 %1：%2。</translation>
    </message>
    <message>
        <source>Client download</source>
        <translation>用戶端下載</translation>
    </message>
    <message>
        <source>Download failed: %1 %2</source>
        <translation>下載失敗：%1 %2</translation>
    </message>
    <message>
        <source>Install error</source>
        <translation>安裝錯誤</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the installer!</source>
        <translation>無法啟動安裝程式！</translation>
    </message>
</context>
<context>
    <name>PlayerInactiveWidget</name>
    <message>
        <source>Player inactive</source>
        <translation>玩家暫離</translation>
    </message>
    <message>
        <source>You  have been inactive, and will therefore automatically stand down. Please press reactivate to regain control.</source>
        <translation>由於您長時間未操作，系統將自動代為操作。請點選「恢復」重新取得控制。</translation>
    </message>
    <message>
        <source>Reactivate</source>
        <translation>恢復</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
</context>
<context>
    <name>PlayerWidget</name>
    <message numerus="yes">
        <source>%nwins</source>
        <extracomment>don&apos;t include %n in translation, only used to get correct noun form</extracomment>
        <translation>
            <numerusform>勝</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%npts</source>
        <extracomment>don&apos;t include %n in translation, only used to get correct noun form</extracomment>
        <translation>
            <numerusform>分</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PreferencesView</name>
    <message>
        <source>Change your settings below, changes will take effect immediately.</source>
        <translation>請在下方修改設定，更改將立即生效。</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>遊戲</translation>
    </message>
    <message>
        <source>Auto pass</source>
        <translation>自動過</translation>
    </message>
    <message>
        <source>Controls if score dialogs are automatically closed when a new round begins</source>
        <translation>新一局開始時是否自動關閉得分視窗</translation>
    </message>
    <message>
        <source>Auto-close score dialogs</source>
        <translation>自動關閉得分視窗</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>音效</translation>
    </message>
    <message>
        <source>Animations</source>
        <translation>動畫</translation>
    </message>
    <message>
        <source>Alternative view (bigger tiles)</source>
        <translation>另一種檢視方式（牌更大）</translation>
    </message>
    <message>
        <source>Show table invites</source>
        <translation>顯示牌桌邀請</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>玩家</translation>
    </message>
    <message>
        <source>Choose avatar...</source>
        <translation>選擇頭像...</translation>
    </message>
    <message>
        <source>Tile graphics</source>
        <translation>牌面圖案</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>牌面</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>牌背</translation>
    </message>
</context>
<context>
    <name>ReadyButton</name>
    <message>
        <source>Ready</source>
        <translation>準備</translation>
    </message>
    <message>
        <source>Next hand</source>
        <translation>下一局</translation>
    </message>
    <message>
        <source>Play (%1)</source>
        <translation>再來一局（%1）</translation>
    </message>
</context>
<context>
    <name>RoundScoreBoard</name>
    <message>
        <source>Tournament 1</source>
        <translation>錦標賽 1</translation>
    </message>
    <message>
        <source>Round 1</source>
        <translation>第 1 輪</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Round results</source>
        <translation>本輪結果</translation>
    </message>
    <message>
        <source>Round %L1/%L2</source>
        <translation>第 %L1/%L2 輪</translation>
    </message>
</context>
<context>
    <name>RoundScoreWidget</name>
    <message>
        <source>name</source>
        <translation>名字</translation>
    </message>
    <message>
        <source>Mahjong points:</source>
        <translation>麻將得分：</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Round results:</source>
        <translation>本輪結果：</translation>
    </message>
    <message>
        <source>Tournament points:</source>
        <translation>錦標賽積分：</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Round balance:</source>
        <translation>本輪收支：</translation>
    </message>
</context>
<context>
    <name>ScoreBoard</name>
    <message>
        <source>Scores</source>
        <translation>得分</translation>
    </message>
    <message>
        <source>Winning Hand</source>
        <translation>胡牌者</translation>
    </message>
    <message>
        <source>2:nd place</source>
        <translation>第 2 名</translation>
    </message>
    <message>
        <source>3:rd place</source>
        <translation>第 3 名</translation>
    </message>
    <message>
        <source>4:th place</source>
        <translation>第 4 名</translation>
    </message>
    <message>
        <source>Dora/kan dora tiles</source>
        <translation>寶牌/槓寶牌</translation>
    </message>
    <message>
        <source>Ura dora tiles</source>
        <translation>裡寶牌</translation>
    </message>
    <message>
        <source>Next hand starts in:</source>
        <translation>距下一局開始：</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>%L1</source>
        <translation>%L1</translation>
    </message>
    <message>
        <source>Points:</source>
        <translation>分數：</translation>
    </message>
    <message>
        <source>Doubles:</source>
        <translation>番數：</translation>
    </message>
    <message>
        <source>Limit hands:</source>
        <translation>滿貫：</translation>
    </message>
    <message>
        <source>Hand Score</source>
        <translation>牌型得分</translation>
    </message>
    <message>
        <source>Settlement</source>
        <translation>結算</translation>
    </message>
    <message>
        <source>Current Score</source>
        <translation>目前得分</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>收支</translation>
    </message>
    <message>
        <source>Winning hand</source>
        <translation>胡牌</translation>
    </message>
    <message>
        <source>Losing hand</source>
        <translation>未胡牌</translation>
    </message>
</context>
<context>
    <name>Scores</name>
    <message>
        <source>Bonus</source>
        <translation>花牌</translation>
    </message>
    <message>
        <source>Going mahjong</source>
        <translation>胡牌</translation>
    </message>
    <message>
        <source>Kong of simples</source>
        <translation>中張明槓</translation>
    </message>
    <message>
        <source>Kong of terminals</source>
        <translation>老頭牌明槓</translation>
    </message>
    <message>
        <source>Kong of honors</source>
        <translation>字牌明槓</translation>
    </message>
    <message>
        <source>Concealed kong of simples</source>
        <translation>中張暗槓</translation>
    </message>
    <message>
        <source>Concealed kong of terminals</source>
        <translation>老頭牌暗槓</translation>
    </message>
    <message>
        <source>Concealed kong of honors</source>
        <translation>字牌暗槓</translation>
    </message>
    <message>
        <source>Pong of simples</source>
        <translation>中張明刻</translation>
    </message>
    <message>
        <source>Pong of terminals</source>
        <translation>老頭牌明刻</translation>
    </message>
    <message>
        <source>Pong of honors</source>
        <translation>字牌明刻</translation>
    </message>
    <message>
        <source>Concealed pong of simples</source>
        <translation>中張暗刻</translation>
    </message>
    <message>
        <source>Concealed pong of terminals</source>
        <translation>老頭牌暗刻</translation>
    </message>
    <message>
        <source>Concealed pong of honors</source>
        <translation>字牌暗刻</translation>
    </message>
    <message>
        <source>Chow</source>
        <translation>順子</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>對子</translation>
    </message>
    <message>
        <source>Pair of dragons</source>
        <translation>三元牌對子</translation>
    </message>
    <message>
        <source>Pair in own and prevailing wind</source>
        <translation>門風兼圈風對子</translation>
    </message>
    <message>
        <source>Pair in own wind</source>
        <translation>門風對子</translation>
    </message>
    <message>
        <source>Pair in prevailing wind</source>
        <translation>圈風對子</translation>
    </message>
    <message>
        <source>Filling only place</source>
        <translation>獨聽</translation>
    </message>
    <message>
        <source>Last tile from wall</source>
        <translation>海底摸月</translation>
    </message>
    <message>
        <source>Heavens blessing</source>
        <translation>天和</translation>
    </message>
    <message>
        <source>Earths blessing</source>
        <translation>地和</translation>
    </message>
    <message>
        <source>Catching the moon from the bottom of the sea</source>
        <translation>一筒撈月</translation>
    </message>
    <message>
        <source>Gathering plum blossom from the roof</source>
        <translation>五筒開花</translation>
    </message>
    <message>
        <source>Kong on kong</source>
        <translation>槓上槓</translation>
    </message>
    <message>
        <source>Thirteen unique wonders</source>
        <translation>十三么</translation>
    </message>
    <message>
        <source>Wriggly snake</source>
        <translation>長蛇</translation>
    </message>
    <message>
        <source>Imperial jade</source>
        <translation>綠一色</translation>
    </message>
    <message>
        <source>All honors</source>
        <translation>字一色</translation>
    </message>
    <message>
        <source>Fourfold plenty</source>
        <translation>四槓</translation>
    </message>
    <message>
        <source>Heads and tails</source>
        <translation>清么九</translation>
    </message>
    <message>
        <source>Four large blessings special</source>
        <translation>特殊大四喜</translation>
    </message>
    <message>
        <source>Three great scholars special</source>
        <translation>特殊大三元</translation>
    </message>
    <message>
        <source>Gates of heaven</source>
        <translation>九蓮寶燈</translation>
    </message>
    <message>
        <source>Buried treasure</source>
        <translation>地下寶藏</translation>
    </message>
    <message>
        <source>Chicken hand</source>
        <translation>無番和</translation>
    </message>
    <message>
        <source>Pure double chow</source>
        <translation>一般高</translation>
    </message>
    <message>
        <source>Mixed double chow</source>
        <translation>喜相逢</translation>
    </message>
    <message>
        <source>Short straight</source>
        <translation>連六</translation>
    </message>
    <message>
        <source>Two terminal chows</source>
        <translation>老少副</translation>
    </message>
    <message>
        <source>Pong of terminals or honors</source>
        <translation>么九刻</translation>
    </message>
    <message>
        <source>Melded kong</source>
        <translation>明槓</translation>
    </message>
    <message>
        <source>One voided suit</source>
        <translation>缺一門</translation>
    </message>
    <message>
        <source>No honors</source>
        <translation>無字</translation>
    </message>
    <message>
        <source>Flower tiles</source>
        <translation>花牌</translation>
    </message>
    <message>
        <source>Edge wait</source>
        <translation>邊張</translation>
    </message>
    <message>
        <source>Closed wait</source>
        <translation>坎張</translation>
    </message>
    <message>
        <source>Single wait</source>
        <translation>單釣將</translation>
    </message>
    <message>
        <source>Self drawn</source>
        <translation>自摸</translation>
    </message>
    <message>
        <source>Dragon pong</source>
        <translation>箭刻</translation>
    </message>
    <message>
        <source>Tile hog</source>
        <translation>四歸一</translation>
    </message>
    <message>
        <source>Seat wind</source>
        <translation>門風刻</translation>
    </message>
    <message>
        <source>Prevalent wind</source>
        <translation>圈風刻</translation>
    </message>
    <message>
        <source>Concealed hand</source>
        <translation>門前清</translation>
    </message>
    <message>
        <source>Double pong</source>
        <translation>雙同刻</translation>
    </message>
    <message>
        <source>Two concealed pongs</source>
        <translation>雙暗刻</translation>
    </message>
    <message>
        <source>Concealed kong</source>
        <translation>暗槓</translation>
    </message>
    <message>
        <source>All simples</source>
        <translation>斷么</translation>
    </message>
    <message>
        <source>Outside hand</source>
        <translation>全帶么</translation>
    </message>
    <message>
        <source>Fully concealed hand</source>
        <translation>不求人</translation>
    </message>
    <message>
        <source>Two melded kongs</source>
        <translation>雙明槓</translation>
    </message>
    <message>
        <source>Last tile</source>
        <translation>和絕張</translation>
    </message>
    <message>
        <source>One melded one concealed kong</source>
        <translation>明暗槓</translation>
    </message>
    <message>
        <source>Two dragons</source>
        <translation>雙箭刻</translation>
    </message>
    <message>
        <source>Melded hand</source>
        <translation>全求人</translation>
    </message>
    <message>
        <source>All types</source>
        <translation>五門齊</translation>
    </message>
    <message>
        <source>Mixed shifted chows</source>
        <translation>三色三步高</translation>
    </message>
    <message>
        <source>Half flush</source>
        <translation>混一色</translation>
    </message>
    <message>
        <source>All pongs</source>
        <translation>碰碰和</translation>
    </message>
    <message>
        <source>Two concealed kongs</source>
        <translation>雙暗槓</translation>
    </message>
    <message>
        <source>Mixed triple chow</source>
        <translation>三色三同順</translation>
    </message>
    <message>
        <source>Mixed shifted pungs</source>
        <translation>三色三節高</translation>
    </message>
    <message>
        <source>Last tile draw</source>
        <translation>妙手回春</translation>
    </message>
    <message>
        <source>Last tile claim</source>
        <translation>海底撈月</translation>
    </message>
    <message>
        <source>Out with replacement tile</source>
        <translation>槓上開花</translation>
    </message>
    <message>
        <source>Reversible tiles</source>
        <translation>推不倒</translation>
    </message>
    <message>
        <source>Mixed straight</source>
        <translation>花龍</translation>
    </message>
    <message>
        <source>Big three winds</source>
        <translation>三風刻</translation>
    </message>
    <message>
        <source>Lower four</source>
        <translation>小於五</translation>
    </message>
    <message>
        <source>Upper four</source>
        <translation>大於五</translation>
    </message>
    <message>
        <source>Knitted straight</source>
        <translation>組合龍</translation>
    </message>
    <message>
        <source>Lesser honors and knitted tiles</source>
        <translation>全不靠</translation>
    </message>
    <message>
        <source>Pure straight</source>
        <translation>清龍</translation>
    </message>
    <message>
        <source>Three suited terminal chows</source>
        <translation>三色雙龍會</translation>
    </message>
    <message>
        <source>Pure shifted chows</source>
        <translation>一色三步高</translation>
    </message>
    <message>
        <source>All fives</source>
        <translation>全帶五</translation>
    </message>
    <message>
        <source>Triple pung</source>
        <translation>三同刻</translation>
    </message>
    <message>
        <source>Three concealed pungs</source>
        <translation>三暗刻</translation>
    </message>
    <message>
        <source>Seven pairs</source>
        <translation>七對</translation>
    </message>
    <message>
        <source>Greater honors and knitted tiles</source>
        <translation>七星不靠</translation>
    </message>
    <message>
        <source>All even pungs</source>
        <translation>全雙刻</translation>
    </message>
    <message>
        <source>Full flush</source>
        <translation>清一色</translation>
    </message>
    <message>
        <source>Pure triple chow</source>
        <translation>一色三同順</translation>
    </message>
    <message>
        <source>Pure shifted pungs</source>
        <translation>一色三節高</translation>
    </message>
    <message>
        <source>Upper tiles</source>
        <translation>全大</translation>
    </message>
    <message>
        <source>Middle tiles</source>
        <translation>全中</translation>
    </message>
    <message>
        <source>Lower tiles</source>
        <translation>全小</translation>
    </message>
    <message>
        <source>Four pure shifted chows</source>
        <translation>一色四步高</translation>
    </message>
    <message>
        <source>Three kongs</source>
        <translation>三槓</translation>
    </message>
    <message>
        <source>All terminals and honors</source>
        <translation>混么九</translation>
    </message>
    <message>
        <source>Quadruple chow</source>
        <translation>一色四同順</translation>
    </message>
    <message>
        <source>Four pure shifted pungs</source>
        <translation>一色四節高</translation>
    </message>
    <message>
        <source>All terminals</source>
        <translation>清么九</translation>
    </message>
    <message>
        <source>Little four winds</source>
        <translation>小四喜</translation>
    </message>
    <message>
        <source>Little three dragons</source>
        <translation>小三元</translation>
    </message>
    <message>
        <source>Four concealed pungs</source>
        <translation>四暗刻</translation>
    </message>
    <message>
        <source>Pure terminal chows</source>
        <translation>一色雙龍會</translation>
    </message>
    <message>
        <source>Big four winds</source>
        <translation>大四喜</translation>
    </message>
    <message>
        <source>Big three dragons</source>
        <translation>大三元</translation>
    </message>
    <message>
        <source>All green</source>
        <translation>綠一色</translation>
    </message>
    <message>
        <source>Nine gates</source>
        <translation>九蓮寶燈</translation>
    </message>
    <message>
        <source>Four kongs</source>
        <translation>四槓</translation>
    </message>
    <message>
        <source>Seven shifted pairs</source>
        <translation>連七對</translation>
    </message>
    <message>
        <source>Thirteen orphans</source>
        <translation>十三么</translation>
    </message>
    <message>
        <source>Blessing of heaven</source>
        <translation>天和</translation>
    </message>
    <message>
        <source>Blessing of earth</source>
        <translation>地和</translation>
    </message>
    <message>
        <source>Blessing of man</source>
        <translation>人和</translation>
    </message>
    <message>
        <source>Pong of dragons</source>
        <translation>箭刻</translation>
    </message>
    <message>
        <source>Kong of dragons</source>
        <translation>箭槓</translation>
    </message>
    <message>
        <source>Pong in own wind</source>
        <translation>門風刻</translation>
    </message>
    <message>
        <source>Kong in own wind</source>
        <translation>門風槓</translation>
    </message>
    <message>
        <source>Pong in prevaling wind</source>
        <translation>圈風刻</translation>
    </message>
    <message>
        <source>Kong in prevaling wind</source>
        <translation>圈風槓</translation>
    </message>
    <message>
        <source>Three lesser scholars</source>
        <translation>小三元</translation>
    </message>
    <message>
        <source>Three great scholars</source>
        <translation>大三元</translation>
    </message>
    <message>
        <source>Four little joys</source>
        <translation>小四喜</translation>
    </message>
    <message>
        <source>Four large blessings</source>
        <translation>大四喜</translation>
    </message>
    <message>
        <source>Bouqet of flowers</source>
        <translation>四花齊</translation>
    </message>
    <message>
        <source>Bouqet of seasons</source>
        <translation>四季齊</translation>
    </message>
    <message>
        <source>Bouqet of flowers and seasons</source>
        <translation>八花齊</translation>
    </message>
    <message>
        <source>Pair of bonus tiles</source>
        <translation>成對花牌</translation>
    </message>
    <message>
        <source>Three concealed pongs</source>
        <translation>三暗刻</translation>
    </message>
    <message>
        <source>Bottom of the sea</source>
        <translation>海底摸月</translation>
    </message>
    <message>
        <source>Winning on the roof</source>
        <translation>槓上開花</translation>
    </message>
    <message>
        <source>Bottom of the river</source>
        <translation>河底撈魚</translation>
    </message>
    <message>
        <source>Opening a flower</source>
        <translation>花上開花</translation>
    </message>
    <message>
        <source>All chows</source>
        <translation>平和</translation>
    </message>
    <message>
        <source>No chows</source>
        <translation>碰碰和</translation>
    </message>
    <message>
        <source>One suit only</source>
        <translation>混一色</translation>
    </message>
    <message>
        <source>Major tiles any pair</source>
        <translation>全么九刻</translation>
    </message>
    <message>
        <source>Major tiles only</source>
        <translation>混么九</translation>
    </message>
    <message>
        <source>Clear suit</source>
        <translation>清一色</translation>
    </message>
    <message>
        <source>Robbing the kong</source>
        <translation>搶槓和</translation>
    </message>
    <message>
        <source>Closed ron</source>
        <translation>門清榮和</translation>
    </message>
    <message>
        <source>Pinfu</source>
        <translation>平和</translation>
    </message>
    <message>
        <source>After kong</source>
        <translation>嶺上開花</translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation>立直</translation>
    </message>
    <message>
        <source>Ippatsu</source>
        <translation>一發</translation>
    </message>
    <message>
        <source>Terminals in all sets</source>
        <translation>純全帶么九</translation>
    </message>
    <message>
        <source>Twice pure double chows</source>
        <translation>二盃口</translation>
    </message>
    <message>
        <source>Yakuman</source>
        <translation>役滿</translation>
    </message>
    <message>
        <source>Daburu riichi</source>
        <translation>雙立直</translation>
    </message>
    <message>
        <source>Dora</source>
        <translation>寶牌</translation>
    </message>
    <message>
        <source>Ura dora</source>
        <translation>裡寶牌</translation>
    </message>
    <message>
        <source>Open pinfu</source>
        <translation>副露平和</translation>
    </message>
    <message>
        <source>UNKNOWN SCORE NAME</source>
        <translation>未知得分項</translation>
    </message>
    <message>
        <source>UNKNOWN DOUBLE NAME</source>
        <translation>未知番種</translation>
    </message>
</context>
<context>
    <name>SeatedWindow</name>
    <message numerus="yes">
        <source>You will automatically be unseated from this table in %Ln second(s)</source>
        <translation>
            <numerusform>您將在 %Ln 秒後自動離開此牌桌</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SeatedWindowWidget</name>
    <message>
        <source>You have been seated</source>
        <translation>您已入座</translation>
    </message>
    <message>
        <source>Rules:</source>
        <translation>規則：</translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation>買入：</translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation>最高可贏：</translation>
    </message>
    <message>
        <source>Place bonus:</source>
        <translation>名次獎勵：</translation>
    </message>
    <message>
        <source>Feeding penalty:</source>
        <translation>放槍罰金：</translation>
    </message>
    <message>
        <source>Number of players:</source>
        <translation>玩家人數：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>限時：</translation>
    </message>
    <message>
        <source>If you discard the winning tile, you will pay the feeding penalty.</source>
        <translation>如果您打出的牌讓別人胡牌（放槍），需要支付放槍罰金。</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
</context>
<context>
    <name>ServerInfo</name>
    <message>
        <source>Server is down for maintenance</source>
        <translation>伺服器正在維護</translation>
    </message>
    <message>
        <source>Server is down for unknown reasons</source>
        <translation>伺服器因不明原因停止運作</translation>
    </message>
</context>
<context>
    <name>SetScreennameDialog</name>
    <message>
        <source>Set screen name</source>
        <translation>設定暱稱</translation>
    </message>
    <message>
        <source>Please enter new screen name.</source>
        <translation>請輸入新暱稱。</translation>
    </message>
    <message>
        <source>This name will be shown to other players. Please be careful when choosing your screen name as we do not allow changes for security reasons.</source>
        <translation>此名稱將顯示給其他玩家。出於安全考量，暱稱設定後不能更改，請謹慎選擇。</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>SideBar</name>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>TableName</source>
        <translation>TableName</translation>
    </message>
    <message>
        <source>TableDescription</source>
        <translation>TableDescription</translation>
    </message>
    <message>
        <source>TableRound</source>
        <translation>TableRound</translation>
    </message>
    <message>
        <source>TableCost</source>
        <translation>TableCost</translation>
    </message>
    <message>
        <source>TableLimit</source>
        <translation>TableLimit</translation>
    </message>
    <message>
        <source>RoundLimit</source>
        <translation>RoundLimit</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>.HandId</source>
        <translation>.HandId</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>聊天</translation>
    </message>
    <message>
        <source>Hand Id: %1</source>
        <translation>牌局編號：%1</translation>
    </message>
    <message>
        <source>Round %L1 of %L2</source>
        <translation>第 %L1 輪，共 %L2 輪</translation>
    </message>
    <message>
        <source>Wind round %L1 of %L2</source>
        <translation>第 %L1 圈，共 %L2 圈</translation>
    </message>
    <message>
        <source>No round playing</source>
        <translation>目前沒有進行中的輪次</translation>
    </message>
    <message>
        <source>now</source>
        <translation>即將</translation>
    </message>
    <message>
        <source>Round ends in %1</source>
        <translation>距本輪結束：%1</translation>
    </message>
    <message>
        <source>x%1</source>
        <translation>×%1</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Initializing...</source>
        <translation>正在初始化...</translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation>正在檢查更新...</translation>
    </message>
    <message>
        <source>Downtime</source>
        <translation>停機維護</translation>
    </message>
</context>
<context>
    <name>TableCapacity</name>
    <message>
        <source>%L2 of %L3 players seated</source>
        <translation>%L3 名玩家中已有 %L2 名入座</translation>
    </message>
</context>
<context>
    <name>TableInfo</name>
    <message>
        <source> single hand</source>
        <translation> 單局</translation>
    </message>
    <message>
        <source> tournament</source>
        <translation> 錦標賽</translation>
    </message>
    <message>
        <source> full game</source>
        <translation> 完整對局</translation>
    </message>
    <message>
        <source> east only</source>
        <translation> 東風戰</translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation>&lt;未定義&gt;</translation>
    </message>
    <message>
        <source>Single hand</source>
        <translation>單局</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>錦標賽</translation>
    </message>
    <message>
        <source>Full game</source>
        <translation>完整對局</translation>
    </message>
    <message>
        <source>East only</source>
        <translation>東風戰</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>經典麻將</translation>
    </message>
    <message>
        <source>MCR</source>
        <translation>國標麻將</translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation>EMA 立直麻將</translation>
    </message>
    <message numerus="yes">
        <source>%Ln second(s)</source>
        <translation>
            <numerusform>%Ln秒</numerusform>
        </translation>
    </message>
    <message>
        <source> full game</source>
        <comment>two wind rounds</comment>
        <translation> 完整對局</translation>
    </message>
    <message>
        <source> full game</source>
        <comment>four wind rounds</comment>
        <translation> 完整對局</translation>
    </message>
    <message>
        <source>Full game</source>
        <comment>two wind rounds</comment>
        <translation>完整對局</translation>
    </message>
    <message>
        <source>Full game</source>
        <comment>four wind rounds</comment>
        <translation>完整對局</translation>
    </message>
</context>
<context>
    <name>TableInviteDialog</name>
    <message>
        <source>Invite friends</source>
        <translation>邀請好友</translation>
    </message>
    <message>
        <source>Invite</source>
        <translation>邀請</translation>
    </message>
    <message>
        <source>No friends to invite available</source>
        <translation>沒有可邀請的好友</translation>
    </message>
    <message>
        <source>No invites left!</source>
        <translation>邀請次數已用完！</translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>牌桌</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>Game Type</source>
        <translation>對局類型</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>玩家</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation>買入</translation>
    </message>
    <message>
        <source>Max win</source>
        <translation>最高可贏</translation>
    </message>
    <message>
        <source>%1
%2
%3 - %4
Buy-in: %5</source>
        <translation>%1
%2
%3 - %4
買入：%5</translation>
    </message>
    <message>
        <source>Max win: %1</source>
        <translation>最高可贏：%1</translation>
    </message>
    <message>
        <source>Place bonus: %1</source>
        <translation>名次獎勵：%1</translation>
    </message>
    <message>
        <source>Feeding penalty: %1</source>
        <translation>放槍罰金：%1</translation>
    </message>
</context>
<context>
    <name>TablePreview</name>
    <message>
        <source>Please, choose a table in the list to your left!</source>
        <translation>請在左側清單中選擇一張牌桌！</translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation>最高可贏：</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>觀戰</translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation>買入：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>限時：</translation>
    </message>
    <message>
        <source>Game duration:</source>
        <translation>對局時間：</translation>
    </message>
    <message>
        <source>Feeding penalty:</source>
        <translation>放槍罰金：</translation>
    </message>
    <message>
        <source>Place bonus</source>
        <translation>名次獎勵</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>第1名</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>第2名</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>第3名</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>第4名</translation>
    </message>
    <message>
        <source>%1-%2 min</source>
        <translation>%1-%2 分鐘</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>牌桌</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
</context>
<context>
    <name>TablePreviewPlayersWidget</name>
    <message>
        <source>(empty)</source>
        <translation>（空位）</translation>
    </message>
</context>
<context>
    <name>TableSelector</name>
    <message>
        <source>Lobby</source>
        <translation>大廳</translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translation>向左捲動</translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translation>向右捲動</translation>
    </message>
</context>
<context>
    <name>TableValue</name>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>%1 (%2 reserved)</source>
        <translation>%1（已預留 %2）</translation>
    </message>
    <message>
        <source>1st %1</source>
        <translation>第1名 %1</translation>
    </message>
    <message>
        <source>2nd %1</source>
        <translation>第2名 %1</translation>
    </message>
    <message>
        <source>3rd %1</source>
        <translation>第3名 %1</translation>
    </message>
    <message>
        <source>4th %1</source>
        <translation>第4名 %1</translation>
    </message>
    <message>
        <source>buy-in: %1</source>
        <translation>買入：%1</translation>
    </message>
    <message>
        <source>max win: %1</source>
        <translation>最高可贏：%1</translation>
    </message>
</context>
<context>
    <name>TileGraphics</name>
    <message>
        <source>Bamboo</source>
        <translation>竹子</translation>
    </message>
    <message>
        <source>Green 1</source>
        <translation>綠色 1</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>紅色</translation>
    </message>
    <message>
        <source>Green 2</source>
        <translation>綠色 2</translation>
    </message>
    <message>
        <source>Dark wood</source>
        <translation>深色木紋</translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation>帶數字</translation>
    </message>
    <message>
        <source>Mixed numbered</source>
        <translation>部分帶數字</translation>
    </message>
    <message>
        <source>Without numbers</source>
        <translation>無數字</translation>
    </message>
    <message>
        <source>Rustic numbered</source>
        <translation>古樸（帶數字）</translation>
    </message>
    <message>
        <source>Simple tiles</source>
        <translation>簡約</translation>
    </message>
</context>
<context>
    <name>TournamentDetailDialog</name>
    <message>
        <source>Tournament is removed</source>
        <translation>錦標賽已被移除</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>搜尋：</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>報名</translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation>取消報名</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>觀戰</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>狀態：%1</translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation>買入：%1</translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation>獎池：%1</translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation>規則：%1</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>比賽時間：%1</translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation>已報名玩家：%1</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>玩家</translation>
    </message>
    <message>
        <source>Standings</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Payout structure</source>
        <translation>獎金分配</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>牌桌</translation>
    </message>
    <message>
        <source>Starts in: %1</source>
        <translation>距開始：%1</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>第 %1 輪</translation>
    </message>
    <message>
        <source>Next round in: %1</source>
        <translation>距下一輪：%1</translation>
    </message>
    <message>
        <source>Next break in: %1</source>
        <translation>距下次休息：%1</translation>
    </message>
    <message>
        <source>Ends in: %1</source>
        <translation>距結束：%1</translation>
    </message>
</context>
<context>
    <name>TournamentInfo</name>
    <message>
        <source>Open</source>
        <translation>報名中</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>報名截止</translation>
    </message>
    <message>
        <source>Seating</source>
        <translation>入座中</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>進行中</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>已暫停</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>已結束</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>已中止</translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation>&lt;未定義&gt;</translation>
    </message>
    <message>
        <source>%1x%2</source>
        <comment>i.e. 4x20 minutes, %1=&apos;4&apos;&apos;, %2=&apos;20 minutes&apos;</comment>
        <translation>%1×%2</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <comment>%1 is number of registered players, %2 is max number of players in tournament</comment>
        <translation>%1/%2</translation>
    </message>
</context>
<context>
    <name>TournamentPreview</name>
    <message>
        <source>Please, choose a tournament in the list to your left!</source>
        <translation>請在左側清單中選擇一項錦標賽！</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>報名</translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation>取消報名</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>詳情</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>錦標賽</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>狀態：%1</translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation>買入：%1</translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation>獎池：%1</translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation>規則：%1</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>比賽時間：%1</translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation>已報名玩家：%1</translation>
    </message>
    <message>
        <source>Starts in: %1</source>
        <translation>距開始：%1</translation>
    </message>
</context>
<context>
    <name>TournamentPrizeStructureModel</name>
    <message>
        <source>#%1-#%2</source>
        <translation>第 %1-%2 名</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
</context>
<context>
    <name>TournamentRankingModel</name>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>%1/%2/%3</source>
        <translation>%1/%2/%3</translation>
    </message>
</context>
<context>
    <name>TournamentsController</name>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>被拒絕</translation>
    </message>
    <message>
        <source>Insufficient Funds</source>
        <translation>餘額不足</translation>
    </message>
    <message>
        <source>Tournament is full</source>
        <translation>錦標賽已滿</translation>
    </message>
    <message>
        <source>Access Denied</source>
        <translation>存取遭拒</translation>
    </message>
    <message>
        <source>Already Registered</source>
        <translation>已經報名</translation>
    </message>
    <message>
        <source>Tournament is running</source>
        <translation>錦標賽正在進行</translation>
    </message>
    <message>
        <source>Join tournament</source>
        <translation>加入錦標賽</translation>
    </message>
    <message>
        <source>You don&apos;t have enough money on your account to join the tournament.
Do you want to make a deposit now?</source>
        <translation>您的帳戶餘額不足，無法加入錦標賽。
是否現在儲值？</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>儲值</translation>
    </message>
    <message>
        <source>Your account is opened in a web browser</source>
        <translation>已在網頁瀏覽器中開啟您的帳戶</translation>
    </message>
    <message>
        <source>Tournament %1 is full</source>
        <translation>錦標賽 %1 已滿</translation>
    </message>
    <message>
        <source>Join tournament failed!
%1</source>
        <translation>加入錦標賽失敗！
%1</translation>
    </message>
    <message>
        <source>Unregister from tournament</source>
        <translation>取消錦標賽報名</translation>
    </message>
    <message>
        <source>Unregister from tournament failed!
%1</source>
        <translation>取消錦標賽報名失敗！
%1</translation>
    </message>
    <message>
        <source>You are already registered for tournament %1.</source>
        <translation>你已經報名參加錦標賽 %1。</translation>
    </message>
</context>
<context>
    <name>TournamentsLobbyModel</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始時間</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>玩家</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation>買入</translation>
    </message>
    <message>
        <source>Pot</source>
        <translation>獎池</translation>
    </message>
</context>
<context>
    <name>TournamentsLobbyView</name>
    <message>
        <source>Rules</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation>EMA 立直麻將</translation>
    </message>
    <message>
        <source>MCR</source>
        <translation>國標麻將</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>經典麻將</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation>買入</translation>
    </message>
    <message>
        <source>$0-$10</source>
        <translation>$0-$10</translation>
    </message>
    <message>
        <source>$11-$50</source>
        <translation>$11-$50</translation>
    </message>
    <message>
        <source>$51-</source>
        <translation>$51-</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>練習</translation>
    </message>
    <message>
        <source>View all available tournaments</source>
        <translation>顯示所有可報名的錦標賽</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>搜尋：</translation>
    </message>
</context>
<context>
    <name>TranslationsManager</name>
    <message>
        <source>English</source>
        <comment>Translated language name, i.e. for a german translation it would be &quot;Deutsch&quot;.</comment>
        <translation>繁體中文</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>...</source>
        <comment>the ellipsis character</comment>
        <translation>…</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>—</translation>
    </message>
    <message>
        <source>...</source>
        <translation>…</translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation>&lt;未定義&gt;</translation>
    </message>
</context>
<context>
    <name>WaitingForPlayersWidget</name>
    <message>
        <source>Waiting for players</source>
        <translation>等待玩家</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>Invite friends</source>
        <translation>邀請好友</translation>
    </message>
</context>
<context>
    <name>WaitingForPlayersWindow</name>
    <message numerus="yes">
        <source>Waiting for %n player(s) to join table.</source>
        <translation>
            <numerusform>正在等待 %n 名玩家加入牌桌。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WashoutWidget</name>
    <message>
        <source>Next hand starts in:</source>
        <translation>距下一局開始：</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>WashoutWindow</name>
    <message>
        <source>Nine honors or terminals.</source>
        <translation>九種九牌</translation>
    </message>
    <message>
        <source>Four kongs.</source>
        <translation>四槓散了</translation>
    </message>
    <message>
        <source>Same wind discard.</source>
        <translation>四風連打</translation>
    </message>
    <message>
        <source>No-one declared win after all player declared riichi.</source>
        <translation>四家立直</translation>
    </message>
</context>
<context>
    <name>WatchingWindowWidget</name>
    <message>
        <source>Watching</source>
        <translation>觀戰中</translation>
    </message>
    <message>
        <source>You&apos;ve been unseated from this table.</source>
        <translation>您已被移出此牌桌的座位。</translation>
    </message>
    <message>
        <source>If you want to watch the game, just wait until it starts.</source>
        <translation>如果想觀戰，請等待對局開始。</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
</context>
<context>
    <name>LeavingWindow</name>
    <message>
        <source>Leaving tables</source>
        <translation>正在離開牌桌</translation>
    </message>
    <message>
        <source>The client quits once it has left these tables, each when the game there ends. Quit Now leaves them given up: the service may start the next game there and hold its buy-in while the client is away.</source>
        <translation>用戶端將在離開這些牌桌（各在該桌遊戲結束時）後結束。選擇「立即結束」則座位仍為已放棄：用戶端不在時，服務可能在那裡開始下一局遊戲並扣除其買入。</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>立即結束</translation>
    </message>
</context>
<context>
    <name>SelectorButton</name>
    <message>
        <source>%1
You gave up this seat: it is left when the game there ends.</source>
        <translation>%1
您已放棄此座位：該桌遊戲結束時將離開。</translation>
    </message>
</context>
</TS>
