<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AvatarDialog</name>
    <message>
        <source>Choose avatar</source>
        <translation>アバターを選択</translation>
    </message>
    <message>
        <source>Avatar images can only be 64x64 pixels (will be scaled down if larger)</source>
        <translation>アバター画像は 64x64 ピクセルまでです（大きい画像は縮小されます）</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>カスタム...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The file %1 is unreadable</source>
        <translation>ファイル %1 を読み込めません</translation>
    </message>
    <message>
        <source>The file %1 is an invalid image</source>
        <translation>ファイル %1 は有効な画像ではありません</translation>
    </message>
    <message>
        <source>The file %1 is too large</source>
        <translation>ファイル %1 は大きすぎます</translation>
    </message>
    <message>
        <source>Locate Avatar Image</source>
        <translation>アバター画像を選択</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>Failed to change avatar</source>
        <translation>アバターを変更できませんでした</translation>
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
        <translation>%1後にサーバーのメンテナンスが始まります</translation>
    </message>
    <message>
        <source>You are registered for tournament starting in %1</source>
        <translation>参加登録済みのトーナメントが%1後に始まります</translation>
    </message>
    <message>
        <source>Next tournament round starts in %1</source>
        <translation>次の回戦が%1後に始まります</translation>
    </message>
    <message>
        <source>Current tournament round ends in %1</source>
        <translation>現在の回戦は%1後に終わります</translation>
    </message>
</context>
<context>
    <name>ComingTournamentsWidget</name>
    <message>
        <source>Upcoming tournaments</source>
        <translation>開催予定のトーナメント</translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation>登録解除</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>参加登録</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>詳細</translation>
    </message>
</context>
<context>
    <name>CompactCityView</name>
    <message>
        <source>Remaining tiles</source>
        <translation>残り枚数</translation>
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
        <translation>ルール：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>持ち時間：</translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation>参加費：</translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation>最大獲得額：</translation>
    </message>
    <message>
        <source>Players:</source>
        <translation>プレイヤー：</translation>
    </message>
</context>
<context>
    <name>ConcealedActionDialog</name>
    <message>
        <source>Riichi</source>
        <translation>リーチ</translation>
    </message>
    <message>
        <source>Kong</source>
        <translation>カン</translation>
    </message>
    <message>
        <source>Pong to kong</source>
        <translation>加カン</translation>
    </message>
    <message>
        <source>Replace flower</source>
        <translation>花牌を補充</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>ConferenceView</name>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
</context>
<context>
    <name>ConferenceWidget</name>
    <message>
        <source>No error</source>
        <translation>エラーなし</translation>
    </message>
    <message>
        <source>Undefined error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>You&apos;ve been banned from this room</source>
        <translation>このルームへの入室は禁止されています</translation>
    </message>
    <message>
        <source>The room is password protected</source>
        <translation>このルームはパスワードで保護されています</translation>
    </message>
    <message>
        <source>This is a members only room</source>
        <translation>このルームはメンバー専用です</translation>
    </message>
    <message>
        <source>Your nickname is already in use in this room</source>
        <translation>そのニックネームはこのルームですでに使われています</translation>
    </message>
    <message>
        <source>The room is full</source>
        <translation>このルームは満員です</translation>
    </message>
    <message>
        <source>The room is locked</source>
        <translation>このルームはロックされています</translation>
    </message>
    <message>
        <source>Lobby chat unavailable</source>
        <translation>ロビーチャットは利用できません</translation>
    </message>
    <message>
        <source>Table chat only available to players</source>
        <translation>卓のチャットは着席中のプレイヤーだけが使えます</translation>
    </message>
    <message>
        <source>The room doesn&apos;t exist</source>
        <translation>このルームは存在しません</translation>
    </message>
    <message>
        <source>%1 joined the chat</source>
        <translation>%1 がチャットに参加しました</translation>
    </message>
    <message>
        <source>%1 left the chat</source>
        <translation>%1 がチャットから退出しました</translation>
    </message>
    <message>
        <source>%1 has been banned from the chat</source>
        <translation>%1 はチャットへの参加を禁止されました</translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat</source>
        <translation>%1 はチャットから退出させられました</translation>
    </message>
    <message>
        <source>%1 has been banned from the chat due to %2</source>
        <translation>%1 はチャットへの参加を禁止されました（理由：%2）</translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat due to %2</source>
        <translation>%1 はチャットから退出させられました（理由：%2）</translation>
    </message>
    <message>
        <source>%1 has been banned from the chat by %2</source>
        <translation>%1 は %2 によりチャットへの参加を禁止されました</translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat by %2</source>
        <translation>%1 は %2 によりチャットから退出させられました</translation>
    </message>
    <message>
        <source>%1 has been banned from the chat by %2 due to %3</source>
        <translation>%1 は %2 によりチャットへの参加を禁止されました（理由：%3）</translation>
    </message>
    <message>
        <source>%1 has been kicked from the chat by %2 due to %3</source>
        <translation>%1 は %2 によりチャットから退出させられました（理由：%3）</translation>
    </message>
    <message>
        <source>Chat is disconnected: the connection to the chat server was lost.</source>
        <translation>チャットが切断されました：チャットサーバーとの接続が失われました。</translation>
    </message>
    <message>
        <source>Chat is unavailable: logging in to the chat server failed.</source>
        <translation>チャットは利用できません：チャットサーバーへのログインに失敗しました。</translation>
    </message>
    <message>
        <source>Chat is unavailable: the chat server refused the login.</source>
        <translation>チャットは利用できません：チャットサーバーがログインを拒否しました。</translation>
    </message>
    <message>
        <source>Line full: a chat line takes at most %L1 characters.</source>
        <translation>入力欄がいっぱいです：チャットの1行は最大 %L1 文字です。</translation>
    </message>
    <message>
        <source>Chat is unavailable: there is no connection to the chat server.</source>
        <translation>チャットは利用できません：チャットサーバーに接続していません。</translation>
    </message>
    <message>
        <source>Chat is unavailable: the chat room cannot be entered.</source>
        <translation>チャットは利用できません：チャットルームに入れません。</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>The server does not read what the client sends</source>
        <translation>サーバーがクライアントからのデータを受け取っていません</translation>
    </message>
    <message>
        <source>The server stopped answering</source>
        <translation>サーバーからの応答が途絶えました</translation>
    </message>
</context>
<context>
    <name>ConnectionManager</name>
    <message>
        <source>Unable to establish secure connection to server</source>
        <translation>サーバーとの安全な接続を確立できません</translation>
    </message>
    <message>
        <source>Connection to port %1 on host %2 refused, retry?</source>
        <translation>ホスト %2 のポート %1 への接続が拒否されました。再試行しますか？</translation>
    </message>
    <message>
        <source>Host %1 not found, retry?</source>
        <translation>ホスト %1 が見つかりません。再試行しますか？</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>ネットワークエラー</translation>
    </message>
    <message>
        <source>Plain string</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Forbidden</source>
        <translation>この操作は許可されていません</translation>
    </message>
    <message>
        <source>User name already in use</source>
        <translation>このユーザー名はすでに使用されています</translation>
    </message>
    <message>
        <source>User name invalid</source>
        <translation>ユーザー名が無効です</translation>
    </message>
    <message>
        <source>Password invalid</source>
        <translation>パスワードが無効です</translation>
    </message>
    <message>
        <source>Email already in use</source>
        <translation>このメールアドレスはすでに使用されています</translation>
    </message>
    <message>
        <source>Email invalid</source>
        <translation>メールアドレスが無効です</translation>
    </message>
    <message>
        <source>Screen name already taken</source>
        <translation>この表示名はすでに使われています</translation>
    </message>
    <message>
        <source>You have already chosen a screen name</source>
        <translation>表示名はすでに設定されています</translation>
    </message>
    <message>
        <source>Invalid screen name</source>
        <translation>無効な表示名です</translation>
    </message>
    <message>
        <source>Too long or too short screen name</source>
        <translation>表示名が長すぎるか短すぎます</translation>
    </message>
    <message>
        <source>Screen name not found</source>
        <translation>表示名が見つかりません</translation>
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
        <translation>拒否されました</translation>
    </message>
    <message>
        <source>Already Seated</source>
        <translation>すでに着席しています</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Not registered</source>
        <translation>参加登録されていません</translation>
    </message>
    <message>
        <source>Tournament finished</source>
        <translation>トーナメントは終了しました</translation>
    </message>
    <message>
        <source>Registration not closed</source>
        <translation>登録受付はまだ締め切られていません</translation>
    </message>
    <message>
        <source>Invalid state</source>
        <translation>無効な状態です</translation>
    </message>
</context>
<context>
    <name>ConnectionMessageBoxes</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>CreateUserForm</name>
    <message>
        <source>Create New User</source>
        <translation>新規アカウント作成</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>パスワード（確認）</translation>
    </message>
    <message>
        <source>Create User</source>
        <translation>アカウントを作成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>CreateUserWindow</name>
    <message>
        <source>User name must contain between %1 and %2 characters</source>
        <translation>ユーザー名は%1～%2文字で入力してください</translation>
    </message>
    <message>
        <source>Password must contain between %1 and %2 characters</source>
        <translation>パスワードは%1～%2文字で入力してください</translation>
    </message>
    <message>
        <source>Repeated password doesn&apos;t match</source>
        <translation>確認用のパスワードが一致しません</translation>
    </message>
    <message>
        <source>Register User</source>
        <translation>ユーザー登録</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>I&apos;m over %L1 years old</source>
        <translation>%L1歳以上です</translation>
    </message>
    <message>
        <source>I accept the &lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/terms&quot;&gt;terms and conditions&lt;/a&gt;</source>
        <translation>&lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/terms&quot;&gt;利用規約&lt;/a&gt;に同意します</translation>
    </message>
    <message>
        <source>Email address is invalid</source>
        <translation>メールアドレスが無効です</translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>Debug info</source>
        <translation>デバッグ情報</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Game:</source>
        <translation>ゲーム：</translation>
    </message>
    <message>
        <source>Css</source>
        <translation>CSS</translation>
    </message>
    <message>
        <source>Reload css</source>
        <translation>CSS を再読み込み</translation>
    </message>
    <message>
        <source>%1ms (min %2, max %3, mean %4)</source>
        <translation>%1ms（最小 %2、最大 %3、平均 %4）</translation>
    </message>
    <message>
        <source>rx: %1 b/s</source>
        <translation>受信：%1 b/s</translation>
    </message>
    <message>
        <source>tx: %1 b/s</source>
        <translation>送信：%1 b/s</translation>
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
        <translation>安全な接続</translation>
    </message>
    <message>
        <source>Insecure connection</source>
        <translation>安全でない接続</translation>
    </message>
</context>
<context>
    <name>EmbeddedPageHost</name>
    <message>
        <source>This page cannot be shown: the client&apos;s web pages could not be opened.</source>
        <translation>このページは表示できません。クライアントのウェブページを開けませんでした。</translation>
    </message>
</context>
<context>
    <name>EmptySeatWidget</name>
    <message>
        <source>Waiting for player</source>
        <translation>プレイヤー待ち</translation>
    </message>
</context>
<context>
    <name>FriendDetailView</name>
    <message>
        <source>Friend Details</source>
        <translation>フレンドの詳細</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Player is seated at:</source>
        <translation>着席中の卓：</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>参加</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>観戦</translation>
    </message>
</context>
<context>
    <name>FriendDetailWindow</name>
    <message>
        <source>Friend details for %1</source>
        <translation>%1 の詳細</translation>
    </message>
    <message>
        <source>%1 with status &quot;%2&quot;</source>
        <extracomment>%1 is availability type, %2 is user status message</extracomment>
        <translation>%1（ステータス：「%2」）</translation>
    </message>
</context>
<context>
    <name>FriendSearchView</name>
    <message>
        <source>Friend search results</source>
        <translation>フレンド検索の結果</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation>フレンドに追加</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>FriendSearchWindow</name>
    <message>
        <source>Search error</source>
        <translation>検索エラー</translation>
    </message>
    <message numerus="yes">
        <source>%Ln user(s) found</source>
        <translation>
            <numerusform>%Ln人のユーザーが見つかりました</numerusform>
        </translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation>フレンドに追加</translation>
    </message>
    <message>
        <source>Add item to friends list</source>
        <translation>選択したユーザーをフレンドリストに追加</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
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
        <translation>オフライン</translation>
    </message>
    <message>
        <source>online</source>
        <translation>オンライン</translation>
    </message>
    <message>
        <source>away</source>
        <translation>離席中</translation>
    </message>
    <message>
        <source>talkative</source>
        <translation>チャット歓迎</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>取り込み中</translation>
    </message>
    <message>
        <source>&lt;unknown availability&gt;</source>
        <translation>&lt;状態不明&gt;</translation>
    </message>
</context>
<context>
    <name>FriendsView</name>
    <message>
        <source>Add friends and see when they are online!</source>
        <translation>フレンドを追加すると、オンラインかどうかがわかります</translation>
    </message>
    <message>
        <source>Friends</source>
        <translation>フレンド</translation>
    </message>
    <message>
        <source>Find friend</source>
        <translation>フレンドを探す</translation>
    </message>
    <message>
        <source>Friend Details</source>
        <translation>フレンドの詳細</translation>
    </message>
    <message>
        <source>Your friends list could not be loaded from the chat server.</source>
        <translation>チャットサーバーからフレンドリストを読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>FriendsWindow</name>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>リストからユーザーを削除</translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>%1 joined the table</source>
        <translation>%1 が着席しました</translation>
    </message>
    <message>
        <source>You&apos;ve been unseated from this table.</source>
        <translation>この卓の席から外されました。</translation>
    </message>
    <message>
        <source>%1 left the table</source>
        <translation>%1 が退席しました</translation>
    </message>
    <message>
        <source>Table does not exist</source>
        <translation>卓が存在しません</translation>
    </message>
    <message>
        <source>Table has been removed from server, press Ok to go back to lobby</source>
        <translation>この卓はサーバーから削除されました。OK を押すとロビーに戻ります</translation>
    </message>
    <message>
        <source>Kicked</source>
        <translation>強制退出</translation>
    </message>
    <message>
        <source>You were kicked from the table.</source>
        <translation>卓から強制退出させられました。</translation>
    </message>
    <message>
        <source>You do not have enough funds to play another hand.
Do you want to make a deposit now?</source>
        <translation>残高が不足しているため、次の局を遊べません。
今すぐ入金しますか？</translation>
    </message>
    <message>
        <source>Server error</source>
        <translation>サーバーエラー</translation>
    </message>
    <message>
        <source>A server error occured and the tournament will be aborted.
Check tournament rules for details regarding the distribution of the prize pool.</source>
        <translation>サーバーエラーが発生したため、トーナメントは中止されます。
賞金の分配についてはトーナメント規定をご確認ください。</translation>
    </message>
    <message>
        <source>A server error occured and the game was aborted.
Your bet and fee will be repaid.</source>
        <translation>サーバーエラーが発生したため、対局は中止されました。
参加費と手数料は返金されます。</translation>
    </message>
    <message>
        <source>You were kicked from the table as the server will be unavailable due to mainenance.</source>
        <translation>サーバーのメンテナンスのため、卓から退出させられました。</translation>
    </message>
    <message>
        <source>Leave Table</source>
        <translation>退席</translation>
    </message>
    <message>
        <source>Are you sure you want to leave table %1?</source>
        <translation>卓 %1 から退席しますか？</translation>
    </message>
    <message>
        <source>Friends</source>
        <translation>フレンド</translation>
    </message>
    <message>
        <source>You haven&apos;t added any friends yet. Click on player names where you see them or go to friends section in the lobby.</source>
        <translation>まだフレンドがいません。プレイヤー名をクリックするか、ロビーのフレンド画面から追加してください。</translation>
    </message>
    <message>
        <source>Hand ended in Mahjong!</source>
        <translation>和了で局が終わりました</translation>
    </message>
    <message>
        <source>Hand ended in washout!</source>
        <translation>流局しました</translation>
    </message>
    <message>
        <source>Hand started</source>
        <translation>局が始まりました</translation>
    </message>
    <message>
        <source>Table round ended</source>
        <translation>この卓の対局が終わりました</translation>
    </message>
    <message>
        <source>Tournament round ended</source>
        <translation>トーナメントの回戦が終わりました</translation>
    </message>
    <message>
        <source>The tournament round has ended, press Ok to go back to lobby</source>
        <translation>トーナメントの回戦が終わりました。OK を押すとロビーに戻ります</translation>
    </message>
    <message>
        <source>You gave up this seat: it is left when the game here ends.</source>
        <translation>この席は放棄しました。この卓のゲームが終わると退席します。</translation>
    </message>
</context>
<context>
    <name>HighscoreModel</name>
    <message>
        <source>%1 - %L2 pts</source>
        <translation>%1 - %L2点</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>得点</translation>
    </message>
</context>
<context>
    <name>HighscoreView</name>
    <message>
        <source>Players with the highest accumulated scores.</source>
        <translation>累計得点の上位プレイヤーです。</translation>
    </message>
</context>
<context>
    <name>JoinDialog</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>参加する</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>入金</translation>
    </message>
    <message>
        <source>Tournament registration</source>
        <translation>トーナメント参加登録</translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation>名称：%1</translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation>開始：%1</translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation>ルール：%1</translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation>参加費：%1</translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation>賞金総額：%1</translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation>登録プレイヤー数：%1</translation>
    </message>
    <message>
        <source>Accepting the tournament will withdraw the buy-in from your account. If you choose to unregister from the tournament at a later time, but before the tournament starts, the buy-in will be refunded to your account.</source>
        <translation>参加すると、参加費がアカウントから引き落とされます。トーナメントの開始前に登録を解除した場合は、参加費がアカウントに返金されます。</translation>
    </message>
    <message>
        <source>You do not have sufficient funds in your account to play. Please deposit more money to your account to continue playing.</source>
        <translation>アカウントの残高が不足しているため参加できません。引き続き遊ぶには入金してください。</translation>
    </message>
</context>
<context>
    <name>LobbySummary</name>
    <message>
        <source>Lobby</source>
        <translation>ロビー</translation>
    </message>
    <message>
        <source>Latest logins:</source>
        <translation>最近ログインしたプレイヤー：</translation>
    </message>
    <message>
        <source>Players online: %1</source>
        <translation>オンラインのプレイヤー：%1</translation>
    </message>
    <message>
        <source>Tables in play: %1</source>
        <translation>対局中の卓：%1</translation>
    </message>
</context>
<context>
    <name>LobbyView</name>
    <message>
        <source>Rules</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation>EMA リーチ麻雀</translation>
    </message>
    <message>
        <source>MCR</source>
        <translation>国標麻将</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation>参加費</translation>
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
        <translation>対局形式</translation>
    </message>
    <message>
        <source>A single hand without prevalent wind
Wind rotation between every hand</source>
        <translation>場風なしで一局ずつ行います
局ごとに自風が移ります</translation>
    </message>
    <message>
        <source>Single hand</source>
        <translation>一局勝負</translation>
    </message>
    <message>
        <source>Only the east round is played
Prevalent wind is used
Final score is used for settlement calculations</source>
        <translation>東場のみを行います
場風あり
最終得点で精算します</translation>
    </message>
    <message>
        <source>East only</source>
        <translation>東風戦</translation>
    </message>
    <message>
        <source>Two or four wind rounds, depending on ruleset, are played
Prevalent wind is used
Final score is used for settlement calculations</source>
        <translation>ルールに応じて東南戦（2場）または一荘戦（4場）を行います
場風あり
最終得点で精算します</translation>
    </message>
    <message>
        <source>Full game</source>
        <translation>フルゲーム</translation>
    </message>
    <message>
        <source>View all available tables</source>
        <translation>参加できる卓をすべて表示</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>検索：</translation>
    </message>
</context>
<context>
    <name>LocalizationDb</name>
    <message>
        <source>Table(%1)</source>
        <translation>%1番卓</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Log in to Mahjong</source>
        <translation>麻雀にログイン</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>新規登録</translation>
    </message>
    <message>
        <source>Choose language</source>
        <translation>言語を選択</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>You are not allowed to login, please contact support.</source>
        <translation>ログインが許可されていません。サポートにお問い合わせください。</translation>
    </message>
    <message>
        <source>Server error!</source>
        <translation>サーバーエラー</translation>
    </message>
    <message>
        <source>You need to verify your email first! Please check your inbox for verification email. Contact support if problem persists.</source>
        <translation>先にメールアドレスの確認が必要です。確認メールが届いていないか受信トレイをご確認ください。問題が解決しない場合はサポートにお問い合わせください。</translation>
    </message>
    <message>
        <source>You have excluded yourself from playing. Contact support if this is incorrect.</source>
        <translation>ご自身の設定によりプレイが制限されています。誤りである場合はサポートにお問い合わせください。</translation>
    </message>
    <message>
        <source>You have made 6 wrong login attempts. For security reasons your account will be inactive for 10 minutes.
If you do not remember your password please reset your password and wait for 10 minutes. If you still have problems please contact support.</source>
        <translation>ログインに6回失敗しました。セキュリティのため、アカウントは10分間使用できません。
パスワードを忘れた場合は、パスワードを再設定してから10分間お待ちください。それでも問題が解決しない場合はサポートにお問い合わせください。</translation>
    </message>
    <message>
        <source>Your IP address is blacklisted, please contact support.</source>
        <translation>お使いの IP アドレスはブロックされています。サポートにお問い合わせください。</translation>
    </message>
    <message>
        <source>Unknown login failure!</source>
        <translation>不明な理由でログインに失敗しました</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>ログイン失敗</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>&lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/reset-password&quot;&gt;Reset password&lt;/a&gt;</source>
        <translation>&lt;a style=&quot;%1&quot; href=&quot;https://www.example.com/reset-password&quot;&gt;パスワードを再設定&lt;/a&gt;</translation>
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
        <translation>東</translation>
    </message>
    <message>
        <source>South Wind</source>
        <translation>南</translation>
    </message>
    <message>
        <source>West Wind</source>
        <translation>西</translation>
    </message>
    <message>
        <source>North Wind</source>
        <translation>北</translation>
    </message>
    <message>
        <source>Green Dragon</source>
        <translation>發</translation>
    </message>
    <message>
        <source>Red Dragon</source>
        <translation>中</translation>
    </message>
    <message>
        <source>White Dragon</source>
        <translation>白</translation>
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
        <translation>伏せ牌</translation>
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
        <translation>場風：東</translation>
    </message>
    <message>
        <source>Prevalent wind: South</source>
        <translation>場風：南</translation>
    </message>
    <message>
        <source>Prevalent wind: West</source>
        <translation>場風：西</translation>
    </message>
    <message>
        <source>Prevalent wind: North</source>
        <translation>場風：北</translation>
    </message>
    <message>
        <source>Bamboo</source>
        <comment>suit</comment>
        <translation>索</translation>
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
        <translation>エラー</translation>
    </message>
    <message>
        <source>Application Started</source>
        <translation>アプリケーション起動済み</translation>
    </message>
    <message>
        <source>The application is already started in another window!</source>
        <translation>アプリケーションはすでに別のウィンドウで起動しています。</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>内部エラー</translation>
    </message>
    <message>
        <source>Invalid server data.
Refused with message: %1</source>
        <translation>無効なサーバーデータです。
拒否メッセージ：%1</translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.
Error text: %1</source>
        <translation>予期しない実行時エラーが発生しました。
エラー内容：%1</translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.</source>
        <translation>予期しない実行時エラーが発生しました。</translation>
    </message>
    <message>
        <source>%1
Please send the log file &apos;%2&apos; to support@jadewick.com with a description of what happened.</source>
        <translation>%1
ログファイル「%2」を、何が起きたかの説明を添えて support@jadewick.com までお送りください。</translation>
    </message>
    <message numerus="yes">
        <source>%Ln day(s)</source>
        <translation>
            <numerusform>%Ln日</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh</source>
        <translation>
            <numerusform>%Ln時間</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln min(s)</source>
        <translation>
            <numerusform>%Ln分</numerusform>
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
        <translation>まもなく</translation>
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
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Your keys stay with the page: click this box or press F6 to answer it with the keyboard.</source>
        <translation>キーはページに残ります。このボックスをクリックするか F6 を押すと、キーボードで答えられます。</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>My account</source>
        <translation>マイアカウント</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>Toggle fullscreen</source>
        <translation>全画面表示の切り替え</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全画面表示</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <comment>Toggle fullscreen</comment>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>キャッシャー</translation>
    </message>
    <message>
        <source>Lobby chat</source>
        <translation>ロビーチャット</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Resolution too low!</source>
        <translation>画面解像度が低すぎます</translation>
    </message>
    <message>
        <source>You should have a resolution of at least 1024x768, you currently have %L1x%L2</source>
        <translation>画面解像度は 1024x768 以上が必要です。現在の解像度は %L1x%L2 です</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation>サーバーが接続を切断しました</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Forced logout</source>
        <translation>強制ログアウト</translation>
    </message>
    <message>
        <source>You were forcefully logged out!</source>
        <translation>強制的にログアウトされました。</translation>
    </message>
    <message>
        <source>System message</source>
        <translation>システムメッセージ</translation>
    </message>
    <message>
        <source>Tournaments</source>
        <translation>トーナメント</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>会員登録</translation>
    </message>
    <message>
        <source>Join Failed</source>
        <translation>参加できませんでした</translation>
    </message>
    <message>
        <source>Tournament registration</source>
        <translation>トーナメント参加登録</translation>
    </message>
    <message>
        <source>You are not fully registered and therefore not allowed to play for money.
Do you want to complete your registration now?</source>
        <translation>会員登録が完了していないため、リアルマネーでは遊べません。
今すぐ登録を完了しますか？</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>ウィンドウ表示</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全画面表示</translation>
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
        <translation>終了</translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>終了しますか？</translation>
    </message>
    <message>
        <source>Table invitation</source>
        <translation>卓への招待</translation>
    </message>
    <message>
        <source>%1 has invited you to table %2, do you want to join?</source>
        <translation>%1 から卓 %2 に招待されました。参加しますか？</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Local time is %1</source>
        <translation>現在時刻：%1</translation>
    </message>
    <message>
        <source>You have %1</source>
        <translation>残高：%1</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Unfortunately you were among the last players to register for tournament %1 and you have been unregistered to make sure every
tournament table has exactly four players. Your buy-in and fee will be repaid.</source>
        <translation>申し訳ありませんが、トーナメント %1 の最後の登録者の一人だったため、すべての卓がちょうど4人になるよう
登録が解除されました。参加費と手数料は返金されます。</translation>
    </message>
    <message>
        <source>A server error occured during tournament %1 and the tournament was aborted.
Check tournament rules for details regarding the distribution of the prize pool.</source>
        <translation>トーナメント %1 の最中にサーバーエラーが発生したため、トーナメントは中止されました。
賞金の分配についてはトーナメント規定をご確認ください。</translation>
    </message>
    <message>
        <source>Join game failed!</source>
        <translation>対局に参加できませんでした</translation>
    </message>
    <message>
        <source>Failed to join game.
Please try again in a little while.
If problem persists please contact support</source>
        <translation>対局に参加できませんでした。
しばらくしてからもう一度お試しください。
問題が解決しない場合はサポートにお問い合わせください</translation>
    </message>
    <message>
        <source>Rejoin Table</source>
        <translation>卓に戻る</translation>
    </message>
    <message>
        <source>Do you want to rejoin table %1?</source>
        <translation>卓 %1 に戻りますか？</translation>
    </message>
    <message numerus="yes">
        <source>You gave up your seat(s) at these tables, held until the game there ends:
%1
The client leaves them at the game&apos;s end, after your next login too.
Leave now and lose the stake, or quit and leave at the game&apos;s end?</source>
        <translation>
            <numerusform>次の卓の席を放棄しました。席はその卓のゲームが終わるまで保持されます：
%1
クライアントはゲーム終了時に退席します（次回ログイン後も同様です）。
今すぐ退席して賭け金を失いますか？それとも終了して、ゲーム終了時に退席しますか？</numerusform>
        </translation>
    </message>
    <message>
        <source>Leave Now</source>
        <translation>今すぐ退席</translation>
    </message>
    <message numerus="yes">
        <source>A new game starts at this table in %n second(s), and its buy-in is held then; No before that leaves the table without it.</source>
        <translation>
            <numerusform>この卓では%n秒後に新しいゲームが始まり、その時に参加費が引き落とされます。それまでに「いいえ」を選ぶと、参加費なしで卓を離れます。</numerusform>
        </translation>
    </message>
    <message>
        <source>New game</source>
        <translation>新しいゲーム</translation>
    </message>
    <message>
        <source>A new game began at table %1 before your seat there could be given up: its buy-in is held, and the seat is left at that game&apos;s end.</source>
        <translation>卓 %1 の席を放棄する前に新しいゲームが始まりました。参加費は引き落とされ、そのゲームの終了時に退席します。</translation>
    </message>
    <message>
        <source>Watch Table</source>
        <translation>卓を観戦</translation>
    </message>
    <message>
        <source>Do you want to continue watching table %1?</source>
        <translation>卓 %1 の観戦を続けますか？</translation>
    </message>
    <message>
        <source>You are already seated at table %L1.
Do you want to rejoin?</source>
        <translation>すでに卓 %L1 に着席しています。
卓に戻りますか？</translation>
    </message>
    <message>
        <source>Not allowed to join table</source>
        <translation>この卓には参加できません</translation>
    </message>
    <message>
        <source>Join Error</source>
        <translation>参加エラー</translation>
    </message>
    <message>
        <source>Table Full</source>
        <translation>満席です</translation>
    </message>
    <message>
        <source>Table In Play</source>
        <translation>対局中です</translation>
    </message>
    <message>
        <source>You don&apos;t have enough money on your account to join the table.
Do you want to make a deposit now?</source>
        <translation>残高が不足しているため、この卓に参加できません。
今すぐ入金しますか？</translation>
    </message>
    <message>
        <source>A player with the same IP address as you has already joined the table.
Please contact the support to remedy the situation.</source>
        <translation>あなたと同じ IP アドレスのプレイヤーがすでにこの卓に参加しています。
サポートにお問い合わせください。</translation>
    </message>
    <message>
        <source>You are not allowed to play on money tables.</source>
        <translation>リアルマネーの卓ではプレイできません。</translation>
    </message>
    <message>
        <source>You are not allowed to play, server will be unavailable due to maintenance.</source>
        <translation>サーバーのメンテナンスが近いため、プレイできません。</translation>
    </message>
    <message>
        <source>Leave Failed</source>
        <translation>退席できませんでした</translation>
    </message>
    <message>
        <source>Leaving table %1 failed: %2
You are still seated there.</source>
        <translation>卓 %1 から退席できませんでした：%2
引き続きその卓に着席しています。</translation>
    </message>
    <message>
        <source>Leaving table %1 failed: %2
The service seated you there without your asking.</source>
        <translation>卓 %1 から退席できませんでした：%2
その卓には、ご自身で求めていないのにサービスが着席させていました。</translation>
    </message>
    <message>
        <source>Watch Failed</source>
        <translation>観戦できませんでした</translation>
    </message>
    <message>
        <source>New tournament round - %1</source>
        <translation>新しい回戦 - %1</translation>
    </message>
    <message>
        <source>You have been assigned to tournament table %1. Show now?</source>
        <translation>トーナメントの卓 %1 に割り当てられました。今すぐ表示しますか？</translation>
    </message>
    <message>
        <source>Continuing tournament round - %1</source>
        <translation>回戦の続き - %1</translation>
    </message>
    <message>
        <source>You are assigned to tournament table %1. Show now?</source>
        <translation>トーナメントの卓 %1 に割り当てられています。今すぐ表示しますか？</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>対局</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Friends</source>
        <translation>フレンド</translation>
    </message>
    <message>
        <source>Game Guide</source>
        <translation>遊び方</translation>
    </message>
    <message>
        <source>Make your choice below or go to the Lobby for more rules and table options</source>
        <translation>下から選ぶか、ロビーでほかのルールや卓を探してください</translation>
    </message>
    <message>
        <source>This is you</source>
        <translation>あなたです</translation>
    </message>
    <message>
        <source>Watch table %1</source>
        <comment>%1 is table name</comment>
        <translation>卓 %1 を観戦</translation>
    </message>
    <message>
        <source>Friend is offline</source>
        <translation>フレンドはオフラインです</translation>
    </message>
    <message>
        <source>Friend is only playing at this table</source>
        <translation>フレンドはこの卓でのみ対局中です</translation>
    </message>
    <message>
        <source>Friend is not playing</source>
        <translation>フレンドは対局していません</translation>
    </message>
    <message>
        <source>Add to friends</source>
        <translation>フレンドに追加</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>入金</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>出金</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>取引明細</translation>
    </message>
    <message>
        <source>My profile</source>
        <translation>プロフィール</translation>
    </message>
    <message>
        <source>Hand history</source>
        <translation>牌譜</translation>
    </message>
    <message>
        <source>Player protection</source>
        <translation>プレイヤー保護</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>パスワードの変更</translation>
    </message>
    <message>
        <source>Earlier messages not shown: %1</source>
        <translation>古いメッセージ %1 件は表示されていません</translation>
    </message>
    <message>
        <source>Page not available</source>
        <translation>ページを表示できません</translation>
    </message>
    <message>
        <source>This page is not available now.
Please try again later.</source>
        <translation>このページは現在ご利用いただけません。
しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Tournament tables</source>
        <translation>トーナメントの卓</translation>
    </message>
    <message numerus="yes">
        <source>You are assigned to %Ln more tournament table(s).
Each opens when one of your open tournament tables closes.</source>
        <translation>
            <numerusform>ほかに %Ln 卓のトーナメントの卓に割り当てられています。
開いているトーナメントの卓が閉じるたびに、1 卓ずつ開きます。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You gave up your seat(s) at these tables; the client leaves each once the game there ends:
%1
While the client is not running, the service may start the next game at these tables and hold its buy-in.
Quit once they are left, leave them now, or cancel?</source>
        <translation>
            <numerusform>次の卓の席を放棄しました。クライアントは各卓のゲームが終わると退席します：
%1
クライアントが起動していない間に、サービスがこれらの卓で次のゲームを始め、その参加費を引き落とすことがあります。
退席してから終了しますか？今すぐ退席しますか？それともキャンセルしますか？</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit When Left</source>
        <translation>退席後に終了</translation>
    </message>
    <message>
        <source>no game runs there: leaving loses nothing</source>
        <translation>ゲームは行われていません。退席しても何も失いません</translation>
    </message>
    <message>
        <source>a table without money: leaving now loses nothing</source>
        <translation>お金を賭けない卓です。今すぐ退席しても何も失いません</translation>
    </message>
    <message>
        <source>leaving now loses the stake and the fee of the game there (%1)</source>
        <translation>今すぐ退席すると、そのゲームの賭け金と手数料（%1）を失います</translation>
    </message>
    <message>
        <source>leaving</source>
        <translation>退席中</translation>
    </message>
    <message>
        <source>left when the game there ends</source>
        <translation>ゲーム終了時に退席</translation>
    </message>
    <message>
        <source>A new game began at this table, and its buy-in is held; No leaves the table at that game&apos;s end.</source>
        <translation>この卓で新しいゲームが始まり、参加費が引き落とされました。「いいえ」を選ぶと、そのゲームの終了時に退席します。</translation>
    </message>
    <message>
        <source>A new game may start at this table at any time, its buy-in held then; No before that leaves the table without it.</source>
        <translation>この卓ではいつでも新しいゲームが始まる可能性があり、その時に参加費が引き落とされます。それまでに「いいえ」を選ぶと、参加費なしで卓を離れます。</translation>
    </message>
    <message>
        <source>A new game may start at table %1 at any time, and its buy-in is held then.</source>
        <translation>卓 %1 ではいつでも新しいゲームが始まる可能性があり、その時に参加費が引き落とされます。</translation>
    </message>
    <message numerus="yes">
        <source>A new game starts at table %1 in %n second(s), and its buy-in is held then. Leave before that to leave without it.</source>
        <translation>
            <numerusform>卓 %1 では%n秒後に新しいゲームが始まり、その時に参加費が引き落とされます。それまでに退席すれば参加費はかかりません。</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Table</source>
        <translation>卓を表示</translation>
    </message>
    <message>
        <source>A new game began at table %1 before your seat there could be given up: the seat is left at that game&apos;s end.</source>
        <translation>卓 %1 の席を放棄する前に新しいゲームが始まりました。そのゲームの終了時に退席します。</translation>
    </message>
    <message>
        <source>Your leave reached table %1 after a new game had begun there: that game&apos;s stake and fee are lost.</source>
        <translation>卓 %1 で新しいゲームが始まった後に退席が届きました。そのゲームの賭け金と手数料は失われました。</translation>
    </message>
    <message>
        <source>You gave up your seat at table %1: the client leaves it once the game there ends.</source>
        <translation>卓 %1 の席を放棄しました。その卓のゲームが終わるとクライアントが退席します。</translation>
    </message>
    <message>
        <source>Seat given up</source>
        <translation>席を放棄しました</translation>
    </message>
    <message>
        <source>Keep Until Then</source>
        <translation>それまで保持</translation>
    </message>
</context>
<context>
    <name>MeldAuction</name>
    <message>
        <source>Mahjong</source>
        <translation>ロン</translation>
    </message>
    <message>
        <source>Alt+M</source>
        <comment>Mahjong</comment>
        <translation>Alt+M</translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation>リーチ</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Alt+Z</source>
        <comment>Pass</comment>
        <translation>Alt+Z</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Choose Meld</source>
        <translation>アクションを選択</translation>
    </message>
    <message>
        <source>Rob the Kong</source>
        <translation>槍槓</translation>
    </message>
    <message>
        <source>Replace tiles</source>
        <translation>花牌の補充</translation>
    </message>
    <message>
        <source>Mahjong</source>
        <comment>win on the own draw</comment>
        <translation>ツモ</translation>
    </message>
</context>
<context>
    <name>MeldChoice</name>
    <message>
        <source>Chow Low</source>
        <translation>チー（低）</translation>
    </message>
    <message>
        <source>Chow Mid</source>
        <translation>チー（中）</translation>
    </message>
    <message>
        <source>Chow Hi</source>
        <translation>チー（高）</translation>
    </message>
    <message>
        <source>Kong</source>
        <translation>カン</translation>
    </message>
    <message>
        <source>Pong</source>
        <translation>ポン</translation>
    </message>
    <message>
        <source>Pong to kong</source>
        <translation>加カン</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>花牌</translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation>リーチ</translation>
    </message>
    <message>
        <source>Meld</source>
        <translation>鳴き</translation>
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
        <translation>新しいバージョンがあります</translation>
    </message>
    <message>
        <source>A new version is available!</source>
        <translation>新しいバージョンがあります。</translation>
    </message>
    <message>
        <source>Waiting for update...</source>
        <translation>アップデートを待っています...</translation>
    </message>
    <message>
        <source>Click here to download new version!</source>
        <translation>ここをクリックして新しいバージョンをダウンロード</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>ダウンロードに失敗しました：%1。</translation>
    </message>
    <message>
        <source>the download link is not secure</source>
        <translation>ダウンロードリンクが安全ではありません</translation>
    </message>
    <message>
        <source>the temporary folder does not exist</source>
        <translation>一時フォルダーが存在しません</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>ダウンロードエラー</translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>ファイル %1 を開けません：%2。</translation>
    </message>
    <message>
        <source>Client download</source>
        <translation>クライアントのダウンロード</translation>
    </message>
    <message>
        <source>Download failed: %1 %2</source>
        <translation>ダウンロードに失敗しました：%1 %2</translation>
    </message>
    <message>
        <source>Install error</source>
        <translation>インストールエラー</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the installer!</source>
        <translation>インストーラーを起動できませんでした。</translation>
    </message>
</context>
<context>
    <name>PlayerInactiveWidget</name>
    <message>
        <source>Player inactive</source>
        <translation>操作なし</translation>
    </message>
    <message>
        <source>You  have been inactive, and will therefore automatically stand down. Please press reactivate to regain control.</source>
        <translation>しばらく操作がなかったため、自動操作に切り替わります。操作を再開するには「再開」を押してください。</translation>
    </message>
    <message>
        <source>Reactivate</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>退席</translation>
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
            <numerusform>点</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PreferencesView</name>
    <message>
        <source>Change your settings below, changes will take effect immediately.</source>
        <translation>以下で設定を変更できます。変更はすぐに反映されます。</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>ゲーム</translation>
    </message>
    <message>
        <source>Auto pass</source>
        <translation>自動パス</translation>
    </message>
    <message>
        <source>Controls if score dialogs are automatically closed when a new round begins</source>
        <translation>次の局が始まるときに得点画面を自動で閉じるかどうか</translation>
    </message>
    <message>
        <source>Auto-close score dialogs</source>
        <translation>得点画面を自動で閉じる</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>効果音</translation>
    </message>
    <message>
        <source>Animations</source>
        <translation>アニメーション</translation>
    </message>
    <message>
        <source>Alternative view (bigger tiles)</source>
        <translation>別の表示（大きい牌）</translation>
    </message>
    <message>
        <source>Show table invites</source>
        <translation>卓への招待を表示</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>Choose avatar...</source>
        <translation>アバターを選択...</translation>
    </message>
    <message>
        <source>Tile graphics</source>
        <translation>牌のデザイン</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>表面</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>裏面</translation>
    </message>
</context>
<context>
    <name>ReadyButton</name>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Next hand</source>
        <translation>次の局へ</translation>
    </message>
    <message>
        <source>Play (%1)</source>
        <translation>もう一戦（%1）</translation>
    </message>
</context>
<context>
    <name>RoundScoreBoard</name>
    <message>
        <source>Tournament 1</source>
        <translation>トーナメント 1</translation>
    </message>
    <message>
        <source>Round 1</source>
        <translation>第1回戦</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Round results</source>
        <translation>回戦の結果</translation>
    </message>
    <message>
        <source>Round %L1/%L2</source>
        <translation>第%L1回戦（全%L2回戦）</translation>
    </message>
</context>
<context>
    <name>RoundScoreWidget</name>
    <message>
        <source>name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Mahjong points:</source>
        <translation>素点：</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Round results:</source>
        <translation>回戦の結果：</translation>
    </message>
    <message>
        <source>Tournament points:</source>
        <translation>トーナメントポイント：</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Round balance:</source>
        <translation>回戦の収支：</translation>
    </message>
</context>
<context>
    <name>ScoreBoard</name>
    <message>
        <source>Scores</source>
        <translation>得点</translation>
    </message>
    <message>
        <source>Winning Hand</source>
        <translation>和了者</translation>
    </message>
    <message>
        <source>2:nd place</source>
        <translation>2位</translation>
    </message>
    <message>
        <source>3:rd place</source>
        <translation>3位</translation>
    </message>
    <message>
        <source>4:th place</source>
        <translation>4位</translation>
    </message>
    <message>
        <source>Dora/kan dora tiles</source>
        <translation>ドラ・カンドラ</translation>
    </message>
    <message>
        <source>Ura dora tiles</source>
        <translation>裏ドラ</translation>
    </message>
    <message>
        <source>Next hand starts in:</source>
        <translation>次の局まで：</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>退席</translation>
    </message>
    <message>
        <source>%L1</source>
        <translation>%L1</translation>
    </message>
    <message>
        <source>Points:</source>
        <translation>点数：</translation>
    </message>
    <message>
        <source>Doubles:</source>
        <translation>翻：</translation>
    </message>
    <message>
        <source>Limit hands:</source>
        <translation>役満：</translation>
    </message>
    <message>
        <source>Hand Score</source>
        <translation>手牌の得点</translation>
    </message>
    <message>
        <source>Settlement</source>
        <translation>精算</translation>
    </message>
    <message>
        <source>Current Score</source>
        <translation>現在の持ち点</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>収支</translation>
    </message>
    <message>
        <source>Winning hand</source>
        <translation>和了</translation>
    </message>
    <message>
        <source>Losing hand</source>
        <translation>和了なし</translation>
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
        <translation>和了</translation>
    </message>
    <message>
        <source>Kong of simples</source>
        <translation>中張牌の明槓</translation>
    </message>
    <message>
        <source>Kong of terminals</source>
        <translation>老頭牌の明槓</translation>
    </message>
    <message>
        <source>Kong of honors</source>
        <translation>字牌の明槓</translation>
    </message>
    <message>
        <source>Concealed kong of simples</source>
        <translation>中張牌の暗槓</translation>
    </message>
    <message>
        <source>Concealed kong of terminals</source>
        <translation>老頭牌の暗槓</translation>
    </message>
    <message>
        <source>Concealed kong of honors</source>
        <translation>字牌の暗槓</translation>
    </message>
    <message>
        <source>Pong of simples</source>
        <translation>中張牌の明刻</translation>
    </message>
    <message>
        <source>Pong of terminals</source>
        <translation>老頭牌の明刻</translation>
    </message>
    <message>
        <source>Pong of honors</source>
        <translation>字牌の明刻</translation>
    </message>
    <message>
        <source>Concealed pong of simples</source>
        <translation>中張牌の暗刻</translation>
    </message>
    <message>
        <source>Concealed pong of terminals</source>
        <translation>老頭牌の暗刻</translation>
    </message>
    <message>
        <source>Concealed pong of honors</source>
        <translation>字牌の暗刻</translation>
    </message>
    <message>
        <source>Chow</source>
        <translation>順子</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>雀頭</translation>
    </message>
    <message>
        <source>Pair of dragons</source>
        <translation>三元牌の雀頭</translation>
    </message>
    <message>
        <source>Pair in own and prevailing wind</source>
        <translation>連風牌の雀頭</translation>
    </message>
    <message>
        <source>Pair in own wind</source>
        <translation>自風の雀頭</translation>
    </message>
    <message>
        <source>Pair in prevailing wind</source>
        <translation>場風の雀頭</translation>
    </message>
    <message>
        <source>Filling only place</source>
        <translation>一面待ち</translation>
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
        <translation>一筒摸月</translation>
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
        <translation>国士無双</translation>
    </message>
    <message>
        <source>Wriggly snake</source>
        <translation>長蛇</translation>
    </message>
    <message>
        <source>Imperial jade</source>
        <translation>緑一色</translation>
    </message>
    <message>
        <source>All honors</source>
        <translation>字一色</translation>
    </message>
    <message>
        <source>Fourfold plenty</source>
        <translation>四槓子</translation>
    </message>
    <message>
        <source>Heads and tails</source>
        <translation>清老頭</translation>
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
        <translation>九蓮宝燈</translation>
    </message>
    <message>
        <source>Buried treasure</source>
        <translation>埋蔵金</translation>
    </message>
    <message>
        <source>Chicken hand</source>
        <translation>無番和</translation>
    </message>
    <message>
        <source>Pure double chow</source>
        <translation>一盃口</translation>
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
        <translation>幺九刻</translation>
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
        <translation>辺張</translation>
    </message>
    <message>
        <source>Closed wait</source>
        <translation>嵌張</translation>
    </message>
    <message>
        <source>Single wait</source>
        <translation>単騎</translation>
    </message>
    <message>
        <source>Self drawn</source>
        <translation>自摸</translation>
    </message>
    <message>
        <source>Dragon pong</source>
        <translation>三元牌の刻子</translation>
    </message>
    <message>
        <source>Tile hog</source>
        <translation>四帰一</translation>
    </message>
    <message>
        <source>Seat wind</source>
        <translation>自風の刻子</translation>
    </message>
    <message>
        <source>Prevalent wind</source>
        <translation>場風の刻子</translation>
    </message>
    <message>
        <source>Concealed hand</source>
        <translation>門前清</translation>
    </message>
    <message>
        <source>Double pong</source>
        <translation>双同刻</translation>
    </message>
    <message>
        <source>Two concealed pongs</source>
        <translation>双暗刻</translation>
    </message>
    <message>
        <source>Concealed kong</source>
        <translation>暗槓</translation>
    </message>
    <message>
        <source>All simples</source>
        <translation>断幺九</translation>
    </message>
    <message>
        <source>Outside hand</source>
        <translation>混全帯幺九</translation>
    </message>
    <message>
        <source>Fully concealed hand</source>
        <translation>門前清自摸和</translation>
    </message>
    <message>
        <source>Two melded kongs</source>
        <translation>双明槓</translation>
    </message>
    <message>
        <source>Last tile</source>
        <translation>和絶張</translation>
    </message>
    <message>
        <source>One melded one concealed kong</source>
        <translation>明暗槓</translation>
    </message>
    <message>
        <source>Two dragons</source>
        <translation>双箭刻</translation>
    </message>
    <message>
        <source>Melded hand</source>
        <translation>全求人</translation>
    </message>
    <message>
        <source>All types</source>
        <translation>五門斉</translation>
    </message>
    <message>
        <source>Mixed shifted chows</source>
        <translation>三色三歩高</translation>
    </message>
    <message>
        <source>Half flush</source>
        <translation>混一色</translation>
    </message>
    <message>
        <source>All pongs</source>
        <translation>対々和</translation>
    </message>
    <message>
        <source>Two concealed kongs</source>
        <translation>双暗槓</translation>
    </message>
    <message>
        <source>Mixed triple chow</source>
        <translation>三色同順</translation>
    </message>
    <message>
        <source>Mixed shifted pungs</source>
        <translation>三色三節高</translation>
    </message>
    <message>
        <source>Last tile draw</source>
        <translation>海底摸月</translation>
    </message>
    <message>
        <source>Last tile claim</source>
        <translation>河底撈魚</translation>
    </message>
    <message>
        <source>Out with replacement tile</source>
        <translation>嶺上開花</translation>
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
        <translation>一気通貫</translation>
    </message>
    <message>
        <source>Three suited terminal chows</source>
        <translation>三色双龍会</translation>
    </message>
    <message>
        <source>Pure shifted chows</source>
        <translation>一色三歩高</translation>
    </message>
    <message>
        <source>All fives</source>
        <translation>全帯五</translation>
    </message>
    <message>
        <source>Triple pung</source>
        <translation>三色同刻</translation>
    </message>
    <message>
        <source>Three concealed pungs</source>
        <translation>三暗刻</translation>
    </message>
    <message>
        <source>Seven pairs</source>
        <translation>七対子</translation>
    </message>
    <message>
        <source>Greater honors and knitted tiles</source>
        <translation>七星不靠</translation>
    </message>
    <message>
        <source>All even pungs</source>
        <translation>全双刻</translation>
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
        <translation>一色四歩高</translation>
    </message>
    <message>
        <source>Three kongs</source>
        <translation>三槓子</translation>
    </message>
    <message>
        <source>All terminals and honors</source>
        <translation>混老頭</translation>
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
        <translation>清老頭</translation>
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
        <translation>一色双龍会</translation>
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
        <translation>緑一色</translation>
    </message>
    <message>
        <source>Nine gates</source>
        <translation>九蓮宝燈</translation>
    </message>
    <message>
        <source>Four kongs</source>
        <translation>四槓子</translation>
    </message>
    <message>
        <source>Seven shifted pairs</source>
        <translation>連七対</translation>
    </message>
    <message>
        <source>Thirteen orphans</source>
        <translation>国士無双</translation>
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
        <translation>三元牌の刻子</translation>
    </message>
    <message>
        <source>Kong of dragons</source>
        <translation>三元牌の槓子</translation>
    </message>
    <message>
        <source>Pong in own wind</source>
        <translation>自風の刻子</translation>
    </message>
    <message>
        <source>Kong in own wind</source>
        <translation>自風の槓子</translation>
    </message>
    <message>
        <source>Pong in prevaling wind</source>
        <translation>場風の刻子</translation>
    </message>
    <message>
        <source>Kong in prevaling wind</source>
        <translation>場風の槓子</translation>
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
        <translation>四花揃い</translation>
    </message>
    <message>
        <source>Bouqet of seasons</source>
        <translation>四季揃い</translation>
    </message>
    <message>
        <source>Bouqet of flowers and seasons</source>
        <translation>八花揃い</translation>
    </message>
    <message>
        <source>Pair of bonus tiles</source>
        <translation>花牌の対子</translation>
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
        <translation>嶺上開花</translation>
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
        <translation>対々和</translation>
    </message>
    <message>
        <source>One suit only</source>
        <translation>混一色</translation>
    </message>
    <message>
        <source>Major tiles any pair</source>
        <translation>全幺九刻</translation>
    </message>
    <message>
        <source>Major tiles only</source>
        <translation>混老頭</translation>
    </message>
    <message>
        <source>Clear suit</source>
        <translation>清一色</translation>
    </message>
    <message>
        <source>Robbing the kong</source>
        <translation>槍槓</translation>
    </message>
    <message>
        <source>Closed ron</source>
        <translation>門前加符</translation>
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
        <translation>一発</translation>
    </message>
    <message>
        <source>Terminals in all sets</source>
        <translation>純全帯幺九</translation>
    </message>
    <message>
        <source>Twice pure double chows</source>
        <translation>二盃口</translation>
    </message>
    <message>
        <source>Yakuman</source>
        <translation>役満</translation>
    </message>
    <message>
        <source>Daburu riichi</source>
        <translation>ダブル立直</translation>
    </message>
    <message>
        <source>Dora</source>
        <translation>ドラ</translation>
    </message>
    <message>
        <source>Ura dora</source>
        <translation>裏ドラ</translation>
    </message>
    <message>
        <source>Open pinfu</source>
        <translation>喰い平和形</translation>
    </message>
    <message>
        <source>UNKNOWN SCORE NAME</source>
        <translation>不明な得点項目</translation>
    </message>
    <message>
        <source>UNKNOWN DOUBLE NAME</source>
        <translation>不明な役</translation>
    </message>
</context>
<context>
    <name>SeatedWindow</name>
    <message numerus="yes">
        <source>You will automatically be unseated from this table in %Ln second(s)</source>
        <translation>
            <numerusform>%Ln秒後に自動的にこの卓から退席となります</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SeatedWindowWidget</name>
    <message>
        <source>You have been seated</source>
        <translation>着席しました</translation>
    </message>
    <message>
        <source>Rules:</source>
        <translation>ルール：</translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation>参加費：</translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation>最大獲得額：</translation>
    </message>
    <message>
        <source>Place bonus:</source>
        <translation>順位ボーナス：</translation>
    </message>
    <message>
        <source>Feeding penalty:</source>
        <translation>放銃ペナルティ：</translation>
    </message>
    <message>
        <source>Number of players:</source>
        <translation>プレイヤー数：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>持ち時間：</translation>
    </message>
    <message>
        <source>If you discard the winning tile, you will pay the feeding penalty.</source>
        <translation>和了牌を捨てて放銃すると、放銃ペナルティを支払います。</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>対局開始</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>退席</translation>
    </message>
</context>
<context>
    <name>ServerInfo</name>
    <message>
        <source>Server is down for maintenance</source>
        <translation>サーバーはメンテナンス中です</translation>
    </message>
    <message>
        <source>Server is down for unknown reasons</source>
        <translation>サーバーは不明な理由で停止しています</translation>
    </message>
</context>
<context>
    <name>SetScreennameDialog</name>
    <message>
        <source>Set screen name</source>
        <translation>表示名の設定</translation>
    </message>
    <message>
        <source>Please enter new screen name.</source>
        <translation>新しい表示名を入力してください。</translation>
    </message>
    <message>
        <source>This name will be shown to other players. Please be careful when choosing your screen name as we do not allow changes for security reasons.</source>
        <translation>この名前はほかのプレイヤーに表示されます。セキュリティ上の理由から後で変更できませんので、慎重に決めてください。</translation>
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
        <translation>退席</translation>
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
        <translation>チャット</translation>
    </message>
    <message>
        <source>Hand Id: %1</source>
        <translation>局ID：%1</translation>
    </message>
    <message>
        <source>Round %L1 of %L2</source>
        <translation>第%L1回戦（全%L2回戦）</translation>
    </message>
    <message>
        <source>Wind round %L1 of %L2</source>
        <translation>第%L1場（全%L2場）</translation>
    </message>
    <message>
        <source>No round playing</source>
        <translation>回戦は行われていません</translation>
    </message>
    <message>
        <source>now</source>
        <translation>まもなく</translation>
    </message>
    <message>
        <source>Round ends in %1</source>
        <translation>回戦終了まで：%1</translation>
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
        <translation>初期化中...</translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation>アップデートを確認中...</translation>
    </message>
    <message>
        <source>Downtime</source>
        <translation>メンテナンス</translation>
    </message>
</context>
<context>
    <name>TableCapacity</name>
    <message>
        <source>%L2 of %L3 players seated</source>
        <translation>%L3人中%L2人が着席</translation>
    </message>
</context>
<context>
    <name>TableInfo</name>
    <message>
        <source> single hand</source>
        <translation> 一局勝負</translation>
    </message>
    <message>
        <source> tournament</source>
        <translation> トーナメント</translation>
    </message>
    <message>
        <source> full game</source>
        <translation> フルゲーム</translation>
    </message>
    <message>
        <source> east only</source>
        <translation> 東風戦</translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation>&lt;未定義&gt;</translation>
    </message>
    <message>
        <source>Single hand</source>
        <translation>一局勝負</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>トーナメント</translation>
    </message>
    <message>
        <source>Full game</source>
        <translation>フルゲーム</translation>
    </message>
    <message>
        <source>East only</source>
        <translation>東風戦</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>MCR</source>
        <translation>国標麻将</translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation>EMA リーチ麻雀</translation>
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
        <translation> 東南戦</translation>
    </message>
    <message>
        <source> full game</source>
        <comment>four wind rounds</comment>
        <translation> 一荘戦</translation>
    </message>
    <message>
        <source>Full game</source>
        <comment>two wind rounds</comment>
        <translation>東南戦</translation>
    </message>
    <message>
        <source>Full game</source>
        <comment>four wind rounds</comment>
        <translation>一荘戦</translation>
    </message>
</context>
<context>
    <name>TableInviteDialog</name>
    <message>
        <source>Invite friends</source>
        <translation>フレンドを招待</translation>
    </message>
    <message>
        <source>Invite</source>
        <translation>招待</translation>
    </message>
    <message>
        <source>No friends to invite available</source>
        <translation>招待できるフレンドがいません</translation>
    </message>
    <message>
        <source>No invites left!</source>
        <translation>招待の残り回数がありません</translation>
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
        <translation>卓</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>Game Type</source>
        <translation>対局形式</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation>参加費</translation>
    </message>
    <message>
        <source>Max win</source>
        <translation>最大獲得額</translation>
    </message>
    <message>
        <source>%1
%2
%3 - %4
Buy-in: %5</source>
        <translation>%1
%2
%3 - %4
参加費：%5</translation>
    </message>
    <message>
        <source>Max win: %1</source>
        <translation>最大獲得額：%1</translation>
    </message>
    <message>
        <source>Place bonus: %1</source>
        <translation>順位ボーナス：%1</translation>
    </message>
    <message>
        <source>Feeding penalty: %1</source>
        <translation>放銃ペナルティ：%1</translation>
    </message>
</context>
<context>
    <name>TablePreview</name>
    <message>
        <source>Please, choose a table in the list to your left!</source>
        <translation>左の一覧から卓を選んでください</translation>
    </message>
    <message>
        <source>Max win:</source>
        <translation>最大獲得額：</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>参加</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>観戦</translation>
    </message>
    <message>
        <source>Buy-in:</source>
        <translation>参加費：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>持ち時間：</translation>
    </message>
    <message>
        <source>Game duration:</source>
        <translation>対局時間：</translation>
    </message>
    <message>
        <source>Feeding penalty:</source>
        <translation>放銃ペナルティ：</translation>
    </message>
    <message>
        <source>Place bonus</source>
        <translation>順位ボーナス</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1位</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2位</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3位</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4位</translation>
    </message>
    <message>
        <source>%1-%2 min</source>
        <translation>%1～%2分</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>卓</translation>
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
        <translation>（空席）</translation>
    </message>
</context>
<context>
    <name>TableSelector</name>
    <message>
        <source>Lobby</source>
        <translation>ロビー</translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translation>左へスクロール</translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translation>右へスクロール</translation>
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
        <translation>%1（%2 確保済み）</translation>
    </message>
    <message>
        <source>1st %1</source>
        <translation>1位 %1</translation>
    </message>
    <message>
        <source>2nd %1</source>
        <translation>2位 %1</translation>
    </message>
    <message>
        <source>3rd %1</source>
        <translation>3位 %1</translation>
    </message>
    <message>
        <source>4th %1</source>
        <translation>4位 %1</translation>
    </message>
    <message>
        <source>buy-in: %1</source>
        <translation>参加費：%1</translation>
    </message>
    <message>
        <source>max win: %1</source>
        <translation>最大獲得額：%1</translation>
    </message>
</context>
<context>
    <name>TileGraphics</name>
    <message>
        <source>Bamboo</source>
        <translation>竹</translation>
    </message>
    <message>
        <source>Green 1</source>
        <translation>緑 1</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Green 2</source>
        <translation>緑 2</translation>
    </message>
    <message>
        <source>Dark wood</source>
        <translation>ダークウッド</translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation>数字入り</translation>
    </message>
    <message>
        <source>Mixed numbered</source>
        <translation>一部数字入り</translation>
    </message>
    <message>
        <source>Without numbers</source>
        <translation>数字なし</translation>
    </message>
    <message>
        <source>Rustic numbered</source>
        <translation>素朴（数字入り）</translation>
    </message>
    <message>
        <source>Simple tiles</source>
        <translation>シンプル</translation>
    </message>
</context>
<context>
    <name>TournamentDetailDialog</name>
    <message>
        <source>Tournament is removed</source>
        <translation>トーナメントは削除されました</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>検索：</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>参加登録</translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation>登録解除</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>観戦</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>状態：%1</translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation>参加費：%1</translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation>賞金総額：%1</translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation>ルール：%1</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>所要時間：%1</translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation>登録プレイヤー数：%1</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>Standings</source>
        <translation>順位</translation>
    </message>
    <message>
        <source>Payout structure</source>
        <translation>賞金配分</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>卓</translation>
    </message>
    <message>
        <source>Starts in: %1</source>
        <translation>開始まで：%1</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>第%1回戦</translation>
    </message>
    <message>
        <source>Next round in: %1</source>
        <translation>次の回戦まで：%1</translation>
    </message>
    <message>
        <source>Next break in: %1</source>
        <translation>次の休憩まで：%1</translation>
    </message>
    <message>
        <source>Ends in: %1</source>
        <translation>終了まで：%1</translation>
    </message>
</context>
<context>
    <name>TournamentInfo</name>
    <message>
        <source>Open</source>
        <translation>受付中</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>受付終了</translation>
    </message>
    <message>
        <source>Seating</source>
        <translation>着席中</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>対局中</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>中断</translation>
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
        <translation>左の一覧からトーナメントを選んでください</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>参加登録</translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation>登録解除</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>トーナメント</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>状態：%1</translation>
    </message>
    <message>
        <source>Buy-in: %1</source>
        <translation>参加費：%1</translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation>賞金総額：%1</translation>
    </message>
    <message>
        <source>Rules: %1</source>
        <translation>ルール：%1</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>所要時間：%1</translation>
    </message>
    <message>
        <source>Registered Players: %1</source>
        <translation>登録プレイヤー数：%1</translation>
    </message>
    <message>
        <source>Starts in: %1</source>
        <translation>開始まで：%1</translation>
    </message>
</context>
<context>
    <name>TournamentPrizeStructureModel</name>
    <message>
        <source>#%1-#%2</source>
        <translation>%1～%2位</translation>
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
        <translation>拒否されました</translation>
    </message>
    <message>
        <source>Insufficient Funds</source>
        <translation>残高不足</translation>
    </message>
    <message>
        <source>Tournament is full</source>
        <translation>トーナメントは満員です</translation>
    </message>
    <message>
        <source>Access Denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>Already Registered</source>
        <translation>すでに登録済みです</translation>
    </message>
    <message>
        <source>Tournament is running</source>
        <translation>トーナメントはすでに開催中です</translation>
    </message>
    <message>
        <source>Join tournament</source>
        <translation>トーナメントに参加</translation>
    </message>
    <message>
        <source>You don&apos;t have enough money on your account to join the tournament.
Do you want to make a deposit now?</source>
        <translation>残高が不足しているため、トーナメントに参加できません。
今すぐ入金しますか？</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>入金</translation>
    </message>
    <message>
        <source>Your account is opened in a web browser</source>
        <translation>アカウントページをウェブブラウザーで開きました</translation>
    </message>
    <message>
        <source>Tournament %1 is full</source>
        <translation>トーナメント %1 は満員です</translation>
    </message>
    <message>
        <source>Join tournament failed!
%1</source>
        <translation>トーナメントに参加できませんでした。
%1</translation>
    </message>
    <message>
        <source>Unregister from tournament</source>
        <translation>トーナメントの登録解除</translation>
    </message>
    <message>
        <source>Unregister from tournament failed!
%1</source>
        <translation>トーナメントの登録を解除できませんでした。
%1</translation>
    </message>
    <message>
        <source>You are already registered for tournament %1.</source>
        <translation>トーナメント %1 にはすでに登録済みです。</translation>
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
        <translation>開始</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation>参加費</translation>
    </message>
    <message>
        <source>Pot</source>
        <translation>賞金総額</translation>
    </message>
</context>
<context>
    <name>TournamentsLobbyView</name>
    <message>
        <source>Rules</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation>EMA リーチ麻雀</translation>
    </message>
    <message>
        <source>MCR</source>
        <translation>国標麻将</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Buy-in</source>
        <translation>参加費</translation>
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
        <translation>参加できるトーナメントをすべて表示</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>検索：</translation>
    </message>
</context>
<context>
    <name>TranslationsManager</name>
    <message>
        <source>English</source>
        <comment>Translated language name, i.e. for a german translation it would be &quot;Deutsch&quot;.</comment>
        <translation>日本語</translation>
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
        <translation>プレイヤーを待っています</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>退席</translation>
    </message>
    <message>
        <source>Invite friends</source>
        <translation>フレンドを招待</translation>
    </message>
</context>
<context>
    <name>WaitingForPlayersWindow</name>
    <message numerus="yes">
        <source>Waiting for %n player(s) to join table.</source>
        <translation>
            <numerusform>あと%n人のプレイヤーの参加を待っています。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WashoutWidget</name>
    <message>
        <source>Next hand starts in:</source>
        <translation>次の局まで：</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>退席</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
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
        <translation>観戦中</translation>
    </message>
    <message>
        <source>You&apos;ve been unseated from this table.</source>
        <translation>この卓の席から外されました。</translation>
    </message>
    <message>
        <source>If you want to watch the game, just wait until it starts.</source>
        <translation>観戦するには、対局が始まるまでお待ちください。</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>参加</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>退席</translation>
    </message>
</context>
<context>
    <name>LeavingWindow</name>
    <message>
        <source>Leaving tables</source>
        <translation>卓から退席中</translation>
    </message>
    <message>
        <source>The client quits once it has left these tables, each when the game there ends. Quit Now leaves them given up: the service may start the next game there and hold its buy-in while the client is away.</source>
        <translation>クライアントは、各卓のゲームが終わってそれらの卓から退席した後に終了します。「今すぐ終了」を選ぶと席は放棄されたままになり、クライアントが起動していない間に次のゲームが始まり、その参加費が引き落とされることがあります。</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>今すぐ終了</translation>
    </message>
</context>
<context>
    <name>SelectorButton</name>
    <message>
        <source>%1
You gave up this seat: it is left when the game there ends.</source>
        <translation>%1
この席は放棄しました。その卓のゲームが終わると退席します。</translation>
    </message>
</context>
</TS>
