#include <gtest/gtest.h>

#include "config/plugin_commands.hpp"
#include "shell/command_request.hpp"
#include "shell/page_origin.hpp"
#include "shell/page_scripts.hpp"

namespace zhezhai::shell {
namespace {

constexpr std::string_view key = "HelloWorldHelloWorld";

TEST(BridgeChecks, TheOwnPageWithTheKeyGoesOn) {
    EXPECT_FALSE(bridge_refusal(key, "zhezhai://app/index.html", key));
    EXPECT_FALSE(bridge_refusal(key, "zhezhai://app/index.html#/review?x=1", key));
}

TEST(BridgeChecks, AWrongOrMissingKeyIsRefused) {
    for (std::string_view given : {"", "HelloWorldHelloWorlD", "hElloWorldHelloWorld", "HelloWorlDHelloWorld",
                                   "HelloWorldHelloWorld ", "HelloWorld"}) {
        auto refusal = bridge_refusal(key, "zhezhai://app/index.html", given);
        ASSERT_TRUE(refusal) << given;
        EXPECT_NE(refusal->find("invoke key"), std::string::npos);
    }
}

TEST(BridgeChecks, OtherPagesAreRefusedEvenWithTheKey) {
    for (std::string_view page : {"", "about:blank", "http://127.0.0.1/index.html", "https://app/index.html",
                                  "file:///index.html", "zhezhai://app.example/index.html", "zhezhai://apps/",
                                  "zhezhai://app", "zhezhai:app/index.html", "data:text/html,zhezhai://app/"}) {
        auto refusal = bridge_refusal(key, page, key);
        ASSERT_TRUE(refusal) << page;
        EXPECT_NE(refusal->find("not the application's own"), std::string::npos);
    }
}

TEST(BridgeChecks, PluginCommandNamesSplitIntoGroupAndCommand) {
    auto split = split_plugin_command("plugin:window|set_title");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->first, "window");
    EXPECT_EQ(split->second, "set_title");
    for (std::string_view name : {"grade_sense", "plugin:window", "plugin:|title", "plugin:window|", "Plugin:a|b"})
        EXPECT_FALSE(split_plugin_command(name)) << name;
}

TEST(BridgeChecks, EveryGrantedCommandNameSplitsBackIntoItsGroupAndCommand) {
    for (const PluginGroupCommands& group : plugin_groups())
        for (std::span<const std::string_view> commands : {group.default_allowed, group.not_by_default})
            for (std::string_view command : commands) {
                const std::string name = plugin_command_name(group.group, command);
                auto split = split_plugin_command(name);
                ASSERT_TRUE(split) << name;
                EXPECT_EQ(split->first, group.group);
                EXPECT_EQ(split->second, command);
            }
}

TEST(BridgeChecks, TheKeyEntersTheScriptAsAJsonString) {
    std::string script = bridge_script("a\"b\\c</script>");
    EXPECT_NE(script.find(R"(const key = "a\"b\\c</script>";)"), std::string::npos) << script;
    EXPECT_NE(script.find("__ZHEZHAI_BRIDGE__"), std::string::npos);
    EXPECT_NE(bridge_script("line\nbreak").find(R"(const key = "line\nbreak";)"), std::string::npos);
}

using namespace std::string_literals;

CommandRequestParts request_to(std::string_view uri, std::optional<std::string_view> key_given) {
    return {"POST", uri, "zhezhai://app/index.html", "zhezhai://app", key_given, kCommandBodyType};
}

TEST(CommandRequests, NamesKeepEveryByte) {
    auto read = read_command_request(key, request_to("zhezhai-invoke://app/load_state%00x", key));
    ASSERT_TRUE(std::holds_alternative<AcceptedRequest>(read));
    EXPECT_EQ(std::get<AcceptedRequest>(read).name, "load_state\0x"s);
    auto plugin = read_command_request(key, request_to("zhezhai-invoke://app/plugin%3Awindow%7Ctitle", key));
    ASSERT_TRUE(std::holds_alternative<AcceptedRequest>(plugin));
    EXPECT_EQ(std::get<AcceptedRequest>(plugin).name, "plugin:window|title");
}

// The key header is compared whole, byte for byte: nothing is trimmed and nothing may follow.
TEST(CommandRequests, AKeyWithAnythingAfterItIsRefused) {
    const std::string tails[] = {std::string(key) + "\0tail"s, std::string(key) + "\0"s, std::string(key.substr(0, 19)),
                                 " " + std::string(key), std::string(key) + " ", "", std::string(key) + "\n{}",
                                 std::string(key) + "{}"};
    for (const std::string& given : tails) {
        auto read = read_command_request(key, request_to("zhezhai-invoke://app/load_state", given));
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << given.size();
        EXPECT_EQ(std::get<std::string>(read), "request refused: invalid invoke key");
    }
    EXPECT_EQ(std::get<std::string>(read_command_request(key, request_to("zhezhai-invoke://app/load_state", std::nullopt))),
              "request refused: invalid invoke key");
}

TEST(CommandRequests, OtherOriginsMethodsAndAddressesAreRefused) {
    struct Case {
        CommandRequestParts parts;
        std::string_view refusal;
    };
    auto with = [](auto change) {
        CommandRequestParts parts = request_to("zhezhai-invoke://app/load_state", key);
        change(parts);
        return parts;
    };
    constexpr std::string_view foreign = "request refused: the page is not the application's own";
    constexpr std::string_view malformed = "request refused: malformed request";
    const Case cases[] = {
        {with([](auto& p) { p.origin = "null"; }), foreign},
        {with([](auto& p) { p.origin = "https://example.com"; }), foreign},
        // Origins that begin with the program's own are still someone else's.
        {with([](auto& p) { p.origin = "zhezhai://app.example.com"; }), foreign},
        {with([](auto& p) { p.origin = "zhezhai://app:8080"; }), foreign},
        {with([](auto& p) { p.origin = "zhezhai://app/"; }), foreign},
        {with([](auto& p) { p.origin = "zhezhai://app/index.html"; }), foreign},
        {with([](auto& p) { p.origin = "zhezhai://ap"; }), foreign},
        {with([](auto& p) { p.page_uri = "https://example.com/"; }), foreign},
        {with([](auto& p) { p.method = "GET"; }), malformed},
        {with([](auto& p) { p.uri = "zhezhai-invoke://app/"; }), malformed},
        {with([](auto& p) { p.uri = "zhezhai-invoke://app/load_state?x=1"; }), malformed},
        {with([](auto& p) { p.uri = "zhezhai-invoke://app/load%2"; }), malformed},
        {with([](auto& p) { p.uri = "zhezhai-invoke://other/load_state"; }), malformed},
        // Bodies the bridge never sends: a Blob or File (whose type is lower-case or none),
        // a form, URL parameters, bytes. Their body is never asked for.
        {with([](auto& p) { p.content_type.reset(); }), malformed},
        {with([](auto& p) { p.content_type = "text/plain;charset=utf-8"; }), malformed},
        {with([](auto& p) { p.content_type = "multipart/form-data; boundary=----x"; }), malformed},
        {with([](auto& p) { p.content_type = "application/x-www-form-urlencoded;charset=UTF-8"; }), malformed},
        {with([](auto& p) { p.content_type = "text/plain;charset=UTF-8 "; }), malformed},
        {with([](auto& p) { p.content_type = ""; }), malformed},
    };
    for (const Case& c : cases) {
        auto read = read_command_request(key, c.parts);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.parts.uri;
        EXPECT_EQ(std::get<std::string>(read), c.refusal) << c.parts.uri << " " << c.parts.method;
    }
    EXPECT_TRUE(std::holds_alternative<AcceptedRequest>(
        read_command_request(key, with([](auto& p) { p.origin.reset(); }))));
}

TEST(CommandRequests, PercentDecodingNeedsTwoHexDigits) {
    EXPECT_EQ(percent_decoded("%41b%00"), "Ab\0"s);
    EXPECT_EQ(percent_decoded("%e6%9f%98"), "柘");
    for (std::string_view bad : {"%", "%4", "%4g", "a%"}) EXPECT_FALSE(percent_decoded(bad)) << bad;
}

}  // namespace
}  // namespace zhezhai::shell
