package com.orvalis.sdk.agent;

import com.orvalis.test.Agent;

/** An account agent: logs in and out by messages. */
public class GoogleAccountAgent extends Agent {
  public static String credential =
      "{\"UserId\":\"sdk-7\",\"ChannelUid\":\"store-42\",\"SdkLoginDetail\":\"jvm-ticket\",\"ChannelId\":\"11\"}";

  public void callLogin(String extra) {
    calls.add("callLogin(" + extra + ")");
    send("recvLogin", credential);
  }

  public void callLogout(String extra) {
    calls.add("callLogout(" + extra + ")");
    send("recvLogout", "");
  }

  public void callLoginConfirmSuccess(String record) {
    calls.add("callLoginConfirmSuccess(" + record + ")");
  }
}
