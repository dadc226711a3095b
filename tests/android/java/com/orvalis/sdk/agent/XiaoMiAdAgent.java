package com.orvalis.sdk.agent;

import com.orvalis.test.Agent;

public class XiaoMiAdAgent extends Agent {
  public void callSyncAdConfigs(String ads) {
    calls.add("callSyncAdConfigs(" + ads + ")");
  }
}
