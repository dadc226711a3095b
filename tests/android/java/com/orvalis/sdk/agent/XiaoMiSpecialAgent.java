package com.orvalis.sdk.agent;

import com.orvalis.test.Agent;

public class XiaoMiSpecialAgent extends Agent {
  public boolean callCanShowExitDialog() {
    return true;
  }
}
