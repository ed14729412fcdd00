<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ConnectionManager</name>
    <message>
        <source>Unable to establish secure connection to server</source>
        <translation>无法与服务器建立安全连接</translation>
    </message>
    <message>
        <source>Connection to port %1 on host %2 refused, retry?</source>
        <translation>主机 %2 的端口 %1 拒绝连接，是否重试？</translation>
    </message>
    <message>
        <source>Host %1 not found, retry?</source>
        <translation>找不到主机 %1，是否重试？</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>网络错误</translation>
    </message>
    <message>
        <source>Plain string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forbidden</source>
        <translation>不允许此操作</translation>
    </message>
    <message>
        <source>User name already in use</source>
        <translation>该用户名已被使用</translation>
    </message>
    <message>
        <source>User name invalid</source>
        <translation>用户名无效</translation>
    </message>
    <message>
        <source>Password invalid</source>
        <translation>密码无效</translation>
    </message>
    <message>
        <source>Email already in use</source>
        <translation>该电子邮箱已被使用</translation>
    </message>
    <message>
        <source>Email invalid</source>
        <translation>电子邮箱无效</translation>
    </message>
    <message>
        <source>Screen name already taken</source>
        <translation>该昵称已被占用</translation>
    </message>
    <message>
        <source>You have already chosen a screen name</source>
        <translation>您已经选择过昵称</translation>
    </message>
    <message>
        <source>Invalid screen name</source>
        <translation>昵称无效</translation>
    </message>
    <message>
        <source>Too long or too short screen name</source>
        <translation>昵称过长或过短</translation>
    </message>
    <message>
        <source>Screen name not found</source>
        <translation>找不到该昵称</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>被拒绝</translation>
    </message>
    <message>
        <source>Already Seated</source>
        <translation>已经入座</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Not registered</source>
        <translation>未报名</translation>
    </message>
    <message>
        <source>Tournament finished</source>
        <translation>锦标赛已结束</translation>
    </message>
    <message>
        <source>Registration not closed</source>
        <translation>报名尚未截止</translation>
    </message>
    <message>
        <source>Invalid state</source>
        <translation>状态无效</translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>Debug info</source>
        <translation>调试信息</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Game:</source>
        <translation>游戏：</translation>
    </message>
    <message>
        <source>Css</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload css</source>
        <translation>重新加载 CSS</translation>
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
        <translation>发送：%1 b/s</translation>
    </message>
</context>
<context>
    <name>LocalizationDb</name>
    <message>
        <source>Table(%1)</source>
        <translation>牌桌(%1)</translation>
    </message>
</context>
<context>
    <name>Mahjong</name>
    <message>
        <source>Character</source>
        <translation>万子</translation>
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
        <translation>兰</translation>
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
        <translation>东风</translation>
    </message>
    <message>
        <source>South Wind</source>
        <translation>南风</translation>
    </message>
    <message>
        <source>West Wind</source>
        <translation>西风</translation>
    </message>
    <message>
        <source>North Wind</source>
        <translation>北风</translation>
    </message>
    <message>
        <source>Green Dragon</source>
        <translation>发财</translation>
    </message>
    <message>
        <source>Red Dragon</source>
        <translation>红中</translation>
    </message>
    <message>
        <source>White Dragon</source>
        <translation>白板</translation>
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
        <translation>暗牌</translation>
    </message>
    <message>
        <source>East</source>
        <translation>东</translation>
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
        <translation>圈风：东</translation>
    </message>
    <message>
        <source>Prevalent wind: South</source>
        <translation>圈风：南</translation>
    </message>
    <message>
        <source>Prevalent wind: West</source>
        <translation>圈风：西</translation>
    </message>
    <message>
        <source>Prevalent wind: North</source>
        <translation>圈风：北</translation>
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
        <translation>错误</translation>
    </message>
    <message>
        <source>Application Started</source>
        <translation>应用程序已启动</translation>
    </message>
    <message>
        <source>The application is already started in another window!</source>
        <translation>应用程序已在另一个窗口中启动！</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>内部错误</translation>
    </message>
    <message>
        <source>Invalid server data.
Refused with message: %1</source>
        <translation>服务器数据无效。
拒绝信息：%1</translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.
Error text: %1</source>
        <translation>未处理的运行时错误。
错误信息：%1</translation>
    </message>
    <message>
        <source>Unhandled Runtime Error.</source>
        <translation>未处理的运行时错误。</translation>
    </message>
    <message>
        <source>%1
Please send the log file &apos;%2&apos; to support@jadewick.com with a description of what happened.</source>
        <translation>%1
请将日志文件“%2”连同事情经过的说明发送至 support@jadewick.com。</translation>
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
            <numerusform>%Ln小时</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln min(s)</source>
        <translation>
            <numerusform>%Ln分钟</numerusform>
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
        <translation>现在</translation>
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
        <translation>正在连接游戏服务器...</translation>
    </message>
    <message>
        <source>Resolution too low!</source>
        <translation>屏幕分辨率过低！</translation>
    </message>
    <message>
        <source>You should have a resolution of at least 1024x768, you currently have %L1x%L2</source>
        <translation>屏幕分辨率至少应为 1024x768，当前为 %L1x%L2</translation>
    </message>
    <message>
        <source>Connected. Please log in.</source>
        <translation>已连接。请登录。</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation>服务器关闭了连接</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Forced logout</source>
        <translation>强制登出</translation>
    </message>
    <message>
        <source>You were forcefully logged out!</source>
        <translation>您已被强制登出！</translation>
    </message>
    <message>
        <source>System message</source>
        <translation>系统消息</translation>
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
        <translation>点击此处下载新版本！</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>下载失败：%1。</translation>
    </message>
    <message>
        <source>the download link is not secure</source>
        <translation>下载链接不安全</translation>
    </message>
    <message>
        <source>the temporary folder does not exist</source>
        <translation>临时文件夹不存在</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>下载错误</translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>无法打开文件 %1：%2。</translation>
    </message>
    <message>
        <source>Client download</source>
        <translation>客户端下载</translation>
    </message>
    <message>
        <source>Download failed: %1 %2</source>
        <translation>下载失败：%1 %2</translation>
    </message>
    <message>
        <source>Install error</source>
        <translation>安装错误</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the installer!</source>
        <translation>无法启动安装程序！</translation>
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
        <translation>和牌</translation>
    </message>
    <message>
        <source>Kong of simples</source>
        <translation>中张明杠</translation>
    </message>
    <message>
        <source>Kong of terminals</source>
        <translation>老头牌明杠</translation>
    </message>
    <message>
        <source>Kong of honors</source>
        <translation>字牌明杠</translation>
    </message>
    <message>
        <source>Concealed kong of simples</source>
        <translation>中张暗杠</translation>
    </message>
    <message>
        <source>Concealed kong of terminals</source>
        <translation>老头牌暗杠</translation>
    </message>
    <message>
        <source>Concealed kong of honors</source>
        <translation>字牌暗杠</translation>
    </message>
    <message>
        <source>Pong of simples</source>
        <translation>中张明刻</translation>
    </message>
    <message>
        <source>Pong of terminals</source>
        <translation>老头牌明刻</translation>
    </message>
    <message>
        <source>Pong of honors</source>
        <translation>字牌明刻</translation>
    </message>
    <message>
        <source>Concealed pong of simples</source>
        <translation>中张暗刻</translation>
    </message>
    <message>
        <source>Concealed pong of terminals</source>
        <translation>老头牌暗刻</translation>
    </message>
    <message>
        <source>Concealed pong of honors</source>
        <translation>字牌暗刻</translation>
    </message>
    <message>
        <source>Chow</source>
        <translation>顺子</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>对子</translation>
    </message>
    <message>
        <source>Pair of dragons</source>
        <translation>三元牌对子</translation>
    </message>
    <message>
        <source>Pair in own and prevailing wind</source>
        <translation>门风兼圈风对子</translation>
    </message>
    <message>
        <source>Pair in own wind</source>
        <translation>门风对子</translation>
    </message>
    <message>
        <source>Pair in prevailing wind</source>
        <translation>圈风对子</translation>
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
        <translation>天和</translation>
    </message>
    <message>
        <source>Earths blessing</source>
        <translation>地和</translation>
    </message>
    <message>
        <source>Catching the moon from the bottom of the sea</source>
        <translation>海底捞月</translation>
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
        <translation>十三幺</translation>
    </message>
    <message>
        <source>Wriggly snake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imperial jade</source>
        <translation>绿一色</translation>
    </message>
    <message>
        <source>All honors</source>
        <translation>字一色</translation>
    </message>
    <message>
        <source>Fourfold plenty</source>
        <translation>四杠</translation>
    </message>
    <message>
        <source>Heads and tails</source>
        <translation>清幺九</translation>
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
        <translation>九莲宝灯</translation>
    </message>
    <message>
        <source>Buried treasure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chicken hand</source>
        <translation>无番和</translation>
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
        <translation>连六</translation>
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
        <translation>明杠</translation>
    </message>
    <message>
        <source>One voided suit</source>
        <translation>缺一门</translation>
    </message>
    <message>
        <source>No honors</source>
        <translation>无字</translation>
    </message>
    <message>
        <source>Flower tiles</source>
        <translation>花牌</translation>
    </message>
    <message>
        <source>Edge wait</source>
        <translation>边张</translation>
    </message>
    <message>
        <source>Closed wait</source>
        <translation>坎张</translation>
    </message>
    <message>
        <source>Single wait</source>
        <translation>单钓将</translation>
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
        <translation>四归一</translation>
    </message>
    <message>
        <source>Seat wind</source>
        <translation>门风刻</translation>
    </message>
    <message>
        <source>Prevalent wind</source>
        <translation>圈风刻</translation>
    </message>
    <message>
        <source>Concealed hand</source>
        <translation>门前清</translation>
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
        <translation>暗杠</translation>
    </message>
    <message>
        <source>All simples</source>
        <translation>断幺</translation>
    </message>
    <message>
        <source>Outside hand</source>
        <translation>全带幺</translation>
    </message>
    <message>
        <source>Fully concealed hand</source>
        <translation>不求人</translation>
    </message>
    <message>
        <source>Two melded kongs</source>
        <translation>双明杠</translation>
    </message>
    <message>
        <source>Last tile</source>
        <translation>和绝张</translation>
    </message>
    <message>
        <source>One melded one concealed kong</source>
        <translation>明暗杠</translation>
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
        <translation>五门齐</translation>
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
        <translation>双暗杠</translation>
    </message>
    <message>
        <source>Mixed triple chow</source>
        <translation>三色三同顺</translation>
    </message>
    <message>
        <source>Mixed shifted pungs</source>
        <translation>三色三节高</translation>
    </message>
    <message>
        <source>Last tile draw</source>
        <translation>妙手回春</translation>
    </message>
    <message>
        <source>Last tile claim</source>
        <translation>海底捞月</translation>
    </message>
    <message>
        <source>Out with replacement tile</source>
        <translation>杠上开花</translation>
    </message>
    <message>
        <source>Reversible tiles</source>
        <translation>推不倒</translation>
    </message>
    <message>
        <source>Mixed straight</source>
        <translation>花龙</translation>
    </message>
    <message>
        <source>Big three winds</source>
        <translation>三风刻</translation>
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
        <translation>组合龙</translation>
    </message>
    <message>
        <source>Lesser honors and knitted tiles</source>
        <translation>全不靠</translation>
    </message>
    <message>
        <source>Pure straight</source>
        <translation>清龙</translation>
    </message>
    <message>
        <source>Three suited terminal chows</source>
        <translation>三色双龙会</translation>
    </message>
    <message>
        <source>Pure shifted chows</source>
        <translation>一色三步高</translation>
    </message>
    <message>
        <source>All fives</source>
        <translation>全带五</translation>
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
        <translation>七对</translation>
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
        <translation>一色三同顺</translation>
    </message>
    <message>
        <source>Pure shifted pungs</source>
        <translation>一色三节高</translation>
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
        <translation>三杠</translation>
    </message>
    <message>
        <source>All terminals and honors</source>
        <translation>混幺九</translation>
    </message>
    <message>
        <source>Quadruple chow</source>
        <translation>一色四同顺</translation>
    </message>
    <message>
        <source>Four pure shifted pungs</source>
        <translation>一色四节高</translation>
    </message>
    <message>
        <source>All terminals</source>
        <translation>清幺九</translation>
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
        <translation>一色双龙会</translation>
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
        <translation>绿一色</translation>
    </message>
    <message>
        <source>Nine gates</source>
        <translation>九莲宝灯</translation>
    </message>
    <message>
        <source>Four kongs</source>
        <translation>四杠</translation>
    </message>
    <message>
        <source>Seven shifted pairs</source>
        <translation>连七对</translation>
    </message>
    <message>
        <source>Thirteen orphans</source>
        <translation>十三幺</translation>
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
        <translation>三元牌杠</translation>
    </message>
    <message>
        <source>Pong in own wind</source>
        <translation>门风刻</translation>
    </message>
    <message>
        <source>Kong in own wind</source>
        <translation>门风杠</translation>
    </message>
    <message>
        <source>Pong in prevaling wind</source>
        <translation>圈风刻</translation>
    </message>
    <message>
        <source>Kong in prevaling wind</source>
        <translation>圈风杠</translation>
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
        <translation>海底捞月</translation>
    </message>
    <message>
        <source>Winning on the roof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom of the river</source>
        <translation>河底捞鱼</translation>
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
        <translation>碰碰和</translation>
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
        <translation>混幺九</translation>
    </message>
    <message>
        <source>Clear suit</source>
        <translation>清一色</translation>
    </message>
    <message>
        <source>Robbing the kong</source>
        <translation>抢杠和</translation>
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
        <translation>岭上开花</translation>
    </message>
    <message>
        <source>Riichi</source>
        <translation>立直</translation>
    </message>
    <message>
        <source>Ippatsu</source>
        <translation>一发</translation>
    </message>
    <message>
        <source>Terminals in all sets</source>
        <translation>纯全带幺九</translation>
    </message>
    <message>
        <source>Twice pure double chows</source>
        <translation>二杯口</translation>
    </message>
    <message>
        <source>Yakuman</source>
        <translation>役满</translation>
    </message>
    <message>
        <source>Daburu riichi</source>
        <translation>两立直</translation>
    </message>
    <message>
        <source>Dora</source>
        <translation>宝牌</translation>
    </message>
    <message>
        <source>Ura dora</source>
        <translation>里宝牌</translation>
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
        <translation>服务器正在维护</translation>
    </message>
    <message>
        <source>Server is down for unknown reasons</source>
        <translation>服务器因未知原因停止运行</translation>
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
        <translation>正在检查更新...</translation>
    </message>
    <message>
        <source>Downtime</source>
        <translation>停机维护</translation>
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
        <translation> 单局</translation>
    </message>
    <message>
        <source> tournament</source>
        <translation> 锦标赛</translation>
    </message>
    <message>
        <source> full game</source>
        <translation> 完整对局</translation>
    </message>
    <message>
        <source> east only</source>
        <translation> 仅东风圈</translation>
    </message>
    <message>
        <source>&lt;undefined&gt;</source>
        <translation>&lt;未定义&gt;</translation>
    </message>
    <message>
        <source>Single hand</source>
        <translation>单局</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>锦标赛</translation>
    </message>
    <message>
        <source>Full game</source>
        <translation>完整对局</translation>
    </message>
    <message>
        <source>East only</source>
        <translation>仅东风圈</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>经典</translation>
    </message>
    <message>
        <source>MCR</source>
        <translation>国标麻将</translation>
    </message>
    <message>
        <source>EMA Riichi</source>
        <translation>EMA 立直麻将</translation>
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
        <translation>%1（已预留 %2）</translation>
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
        <translation>买入：%1</translation>
    </message>
    <message>
        <source>max win: %1</source>
        <translation>最高可赢：%1</translation>
    </message>
</context>
<context>
    <name>TournamentInfo</name>
    <message>
        <source>Open</source>
        <translation>报名中</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>报名截止</translation>
    </message>
    <message>
        <source>Seating</source>
        <translation>入座中</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>已结束</translation>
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
        <translation>&lt;未定义&gt;</translation>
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
        <translation>简体中文</translation>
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
        <translation>&lt;未定义&gt;</translation>
    </message>
</context>
</TS>
