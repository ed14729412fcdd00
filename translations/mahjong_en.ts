<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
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
    <name>LocalizationDb</name>
    <message>
        <source>Table(%1)</source>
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
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Connecting to the game server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution too low!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You should have a resolution of at least 1024x768, you currently have %L1x%L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected. Please log in.</source>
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
</TS>
