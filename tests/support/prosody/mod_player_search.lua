-- A user search component for the tests' private Prosody (jabber:iq:search with jabber:x:data forms).
-- The form has one text field "search"; the report lists each player whose name contains the text,
-- ignoring case, with the columns "jid" and "Name". Players come from a file of lines
-- "<player id><TAB><name>", read on every search so that a test may change it at any time.
--
--   Component "search.localhost" "player_search"
--     player_search_names = "/path/to/names.txt"
--     player_search_domain = "localhost"

local st = require "util.stanza";

local names_file = module:get_option_string("player_search_names");
local player_domain = module:get_option_string("player_search_domain", "localhost");
local max_results = 50;

local search_ns = "jabber:iq:search";
local data_ns = "jabber:x:data";

local function players()
	local list = {};
	local file = names_file and io.open(names_file, "r");
	if not file then return list; end
	for line in file:lines() do
		local pid, name = line:match("^(%d+)\t(.+)$");
		if pid then list[#list + 1] = { jid = pid .. "@" .. player_domain, name = name }; end
	end
	file:close();
	return list;
end

local function form_type(form)
	return form:tag("field", { type = "hidden", var = "FORM_TYPE" }):tag("value"):text(search_ns):up():up();
end

module:hook("iq-get/host/http://jabber.org/protocol/disco#info:query", function(event)
	local reply = st.reply(event.stanza):query("http://jabber.org/protocol/disco#info")
		:tag("identity", { category = "directory", type = "user", name = "Player search" }):up()
		:tag("feature", { var = "http://jabber.org/protocol/disco#info" }):up()
		:tag("feature", { var = search_ns }):up()
		:tag("feature", { var = data_ns }):up();
	event.origin.send(reply);
	return true;
end, 10);

module:hook("iq-get/host/http://jabber.org/protocol/disco#items:query", function(event)
	event.origin.send(st.reply(event.stanza):query("http://jabber.org/protocol/disco#items"));
	return true;
end, 10);

module:hook("iq-get/host/" .. search_ns .. ":query", function(event)
	local reply = st.reply(event.stanza):query(search_ns)
		:tag("instructions"):text("Enter a part of a screen name."):up()
		:tag("x", { xmlns = data_ns, type = "form" })
			:tag("title"):text("Player search"):up()
			:tag("instructions"):text("Enter a part of a screen name."):up();
	form_type(reply);
	reply:tag("field", { type = "text-single", var = "search", label = "Screen name" }):up();
	event.origin.send(reply);
	return true;
end);

module:hook("iq-set/host/" .. search_ns .. ":query", function(event)
	local stanza = event.stanza;
	local form = stanza.tags[1]:get_child("x", data_ns);
	local text;
	if form then
		for field in form:childtags("field") do
			if field.attr.var == "search" then text = field:get_child_text("value"); end
		end
	end
	if not text or text == "" then
		event.origin.send(st.error_reply(stanza, "modify", "bad-request", "The field \"search\" is missing"));
		return true;
	end
	local reply = st.reply(stanza):query(search_ns):tag("x", { xmlns = data_ns, type = "result" });
	form_type(reply);
	reply:tag("reported")
		:tag("field", { var = "jid", label = "JID", type = "jid-single" }):up()
		:tag("field", { var = "Name", label = "Name", type = "text-single" }):up()
	:up();
	local wanted, found = text:lower(), 0;
	for _, player in ipairs(players()) do
		if found < max_results and player.name:lower():find(wanted, 1, true) then
			found = found + 1;
			reply:tag("item")
				:tag("field", { var = "jid" }):tag("value"):text(player.jid):up():up()
				:tag("field", { var = "Name" }):tag("value"):text(player.name):up():up()
			:up();
		end
	end
	event.origin.send(reply);
	return true;
end);
