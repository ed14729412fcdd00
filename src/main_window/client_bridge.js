// Defines window.client before any script of the page runs. The calls travel to the client over
// the web channel; until the channel is open they wait, and then go out in the order they were
// made. The two properties are fixed values, written into this script by the client.
var methods = ["displayTab", "joinTable", "launchBrowser", "displayTournament", "close"];
var signals = ["onDisplayTab", "onJoinTable", "onLaunchBrowser", "onDisplayTournament", "onClose", "closeEvent"];
var bridge = null;
var waitingCalls = [];
var waitingHandlers = {};
var client = {};

methods.forEach(function (name) {
    Object.defineProperty(client, name, {
        enumerable: true,
        value: function () {
            var args = Array.prototype.slice.call(arguments);
            if (bridge)
                bridge[name].apply(bridge, args);
            else
                waitingCalls.push([name, args]);
        }
    });
});

signals.forEach(function (name) {
    waitingHandlers[name] = [];
    Object.defineProperty(client, name, {
        enumerable: true,
        value: Object.freeze({
            connect: function (handler) {
                if (typeof handler !== "function")
                    return;
                if (bridge)
                    bridge[name].connect(handler);
                else
                    waitingHandlers[name].push(handler);
            },
            disconnect: function (handler) {
                if (bridge) {
                    bridge[name].disconnect(handler);
                    return;
                }
                var at = waitingHandlers[name].indexOf(handler);
                if (at >= 0)
                    waitingHandlers[name].splice(at, 1);
            }
        })
    });
});

Object.defineProperty(client, "isDebug", { enumerable: true, get: function () { return @IS_DEBUG@; } });
Object.defineProperty(client, "mahjongHost", { enumerable: true, get: function () { return @MAHJONG_HOST@; } });
Object.freeze(client);
Object.defineProperty(window, "client", { enumerable: true, value: client });

new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.client;
    signals.forEach(function (name) {
        waitingHandlers[name].splice(0).forEach(function (handler) { bridge[name].connect(handler); });
    });
    waitingCalls.splice(0).forEach(function (call) { bridge[call[0]].apply(bridge, call[1]); });
});
