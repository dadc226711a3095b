package com.orvalis.logcollector;

public interface LogListener {
  void OnLogReceived(String log);
}
