<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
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
        <translation type="unfinished"></translation>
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
        <translation>未登録</translation>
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
    <name>DebugDialog</name>
    <message>
        <source>Debug info</source>
        <translation>デバッグ情報</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation>受信: %1 b/s</translation>
    </message>
    <message>
        <source>tx: %1 b/s</source>
        <translation>送信: %1 b/s</translation>
    </message>
</context>
<context>
    <name>LocalizationDb</name>
    <message>
        <source>Table(%1)</source>
        <translation>テーブル(%1)</translation>
    </message>
</context>
<context>
    <name>Mahjong</name>
    <message>
        <source>Character</source>
        <translation>萬子</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>筒子</translation>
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
        <translation>索子</translation>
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
        <translation>アプリケーションはすでに別のウィンドウで起動しています！</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>内部エラー</translation>
    </message>
    <message>
        <source>Invalid server data.
Refused with message: %1</source>
        <translation>無効なサーバーデータです。
拒否メッセージ: %1</translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.
Error text: %1</source>
        <translation>処理されない実行時エラーです。
エラー内容: %1</translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.</source>
        <translation>処理されない実行時エラーです。</translation>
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
        <translation>今すぐ</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>%1 - time to start</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MahjongDialog</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Connecting to the game server...</source>
        <translation>ゲームサーバーに接続中...</translation>
    </message>
    <message>
        <source>Resolution too low!</source>
        <translation>画面解像度が低すぎます！</translation>
    </message>
    <message>
        <source>You should have a resolution of at least 1024x768, you currently have %L1x%L2</source>
        <translation>画面解像度は 1024x768 以上が必要です。現在の解像度は %L1x%L2 です</translation>
    </message>
    <message>
        <source>Connected. Please log in.</source>
        <translation>接続しました。ログインしてください。</translation>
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
        <translation>強制的にログアウトされました！</translation>
    </message>
    <message>
        <source>System message</source>
        <translation>システムメッセージ</translation>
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
        <translation>新しいバージョンが利用可能です！</translation>
    </message>
    <message>
        <source>Waiting for update...</source>
        <translation>アップデートを待っています...</translation>
    </message>
    <message>
        <source>Click here to download new version!</source>
        <translation>ここをクリックして新しいバージョンをダウンロード！</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>ダウンロードに失敗しました: %1。</translation>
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
        <translation>ファイル %1 を開けません: %2。</translation>
    </message>
    <message>
        <source>Client download</source>
        <translation>クライアントのダウンロード</translation>
    </message>
    <message>
        <source>Download failed: %1 %2</source>
        <translation>ダウンロードに失敗しました: %1 %2</translation>
    </message>
    <message>
        <source>Install error</source>
        <translation>インストールエラー</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the installer!</source>
        <translation>インストーラーを起動できませんでした！</translation>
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
        <translation type="unfinished"></translation>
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
        <translation>国士無双</translation>
    </message>
    <message>
        <source>Wriggly snake</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three great scholars special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gates of heaven</source>
        <translation>九蓮宝燈</translation>
    </message>
    <message>
        <source>Buried treasure</source>
        <translation type="unfinished"></translation>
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
        <translation>自風牌</translation>
    </message>
    <message>
        <source>Prevalent wind</source>
        <translation>場風牌</translation>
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
        <translation>小于五</translation>
    </message>
    <message>
        <source>Upper four</source>
        <translation>大于五</translation>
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
        <translation>三暗刻</translation>
    </message>
    <message>
        <source>Bottom of the sea</source>
        <translation>海底摸月</translation>
    </message>
    <message>
        <source>Winning on the roof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom of the river</source>
        <translation>河底撈魚</translation>
    </message>
    <message>
        <source>Opening a flower</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Major tiles any pair</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
</context>
<context>
    <name>TableValue</name>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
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
        <translation>参加費: %1</translation>
    </message>
    <message>
        <source>max win: %1</source>
        <translation>最大獲得額: %1</translation>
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
        <translation>キャンセル済み</translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished">…</translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation>&lt;未定義&gt;</translation>
    </message>
</context>
</TS>
