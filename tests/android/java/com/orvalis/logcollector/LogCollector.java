package com.orvalis.logcollector;

import com.orvalis.android.OrvalisNative;
import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.LinkedBlockingQueue;

/** Reads the system log on a thread of its own and hands each line to its listener. */
public class LogCollector {
  private static final List<LogCollector> started = new CopyOnWriteArrayList<>();
  private final BlockingQueue<String> lines = new LinkedBlockingQueue<>();
  private Thread reader;

  private long written, handed;

  /** Writes a line to the system log, and waits until each started collector's listener has had it. */
  public static void write(String line) throws InterruptedException {
    for (LogCollector collector : started) collector.hand(line);
  }

  private void hand(String line) throws InterruptedException {
    long mine;
    synchronized (this) {
      mine = ++written;
    }
    lines.add(line);
    synchronized (this) {
      while (handed < mine && reader != null) wait(100);
    }
  }

  private synchronized void handed() {
    ++handed;
    notifyAll();
  }

  private static Thread writer;

  /** Writes lines, and sends each as a message to nobody, until it is stopped. */
  public static synchronized void startWriting() {
    writer = new Thread(() -> {
      try {
        for (int line = 0; !Thread.currentThread().isInterrupted(); ++line) {
          write(Integer.toString(line));
          OrvalisNative.sendMessage("Nobody", "hear", Integer.toString(line));
        }
      } catch (InterruptedException stop) {
        // Stopped.
      }
    }, "writer");
    writer.start();
  }

  /** Stops the writing and every collector. */
  public static synchronized void stopAll() throws InterruptedException {
    if (writer != null) {
      writer.interrupt();
      writer.join();
      writer = null;
    }
    for (LogCollector collector : started) collector.Stop();
  }

  public static int readers() {
    return started.size();
  }

  public boolean canReadFromLogcat() {
    return true;
  }

  public synchronized void Start(LogListener listener, String arguments) {
    Stop();
    reader = new Thread(() -> {
      try {
        while (true) {
          listener.OnLogReceived(lines.take());
          handed();
        }
      } catch (InterruptedException stop) {
        // Stopped.
      }
    }, "logcat");
    reader.start();
    started.add(this);
  }

  // The reader is joined outside the lock, which it takes for each line that it has handed on.
  public void Stop() {
    Thread stopping;
    synchronized (this) {
      started.remove(this);
      stopping = reader;
      reader = null;
      notifyAll();
    }
    if (stopping == null) return;
    stopping.interrupt();
    try {
      stopping.join();
    } catch (InterruptedException stop) {
      Thread.currentThread().interrupt();
    }
  }
}
